#pragma once
// The shop's chime: plays `clip` when a weapon is bought while its object is active (a weapon's
// unlock flag in the game data record turning on). On the weapon shop's screen.

#include "engine/engine.h"

#include <array>
#include <string>

namespace engine {
class AudioSource;
}

namespace Vornhollow {

class PurchaseChime : public engine::Behaviour {
    VH_COMPONENT(PurchaseChime, engine::Behaviour)
public:
    std::string clip = "purchase";
    int chimes = 0; // played so far (tests)

    static void reflect(engine::ClassBuilder<PurchaseChime>& c);

protected:
    void awake() override;
    void onEnable() override;
    void update() override;

private:
    void take(); // remembers the flags as they are

    engine::Ref<engine::AudioSource> voice_;
    std::array<bool, 5> owned_{};
};

} // namespace Vornhollow
