#pragma once
// Asks now and then whether the player likes the game, then whether to rate it: on the 1st
// activation and every 3rd while the like answer is no, both answers forgotten every 5th. The
// count is saved at every activation.

#include "engine/engine.h"

namespace Vornhollow {

class LikeAndRateGameScript : public engine::Behaviour {
    VH_COMPONENT(LikeAndRateGameScript, engine::Behaviour)
public:
    engine::Ref<engine::GameObject> likePopup;
    engine::Ref<engine::GameObject> ratePopup;

    void LikeYesButton();
    void LikeNoButton();
    void RateYesButton();
    void RateNoButton();

    static void reflect(engine::ClassBuilder<LikeAndRateGameScript>& c);

protected:
    void onEnable() override;
};

} // namespace Vornhollow
