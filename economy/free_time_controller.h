#pragma once
// The free-time popup of a failed mission: it freezes the game and offers a rewarded video
// that resumes it (RewardManager's RewardType 5), or a skip to the level-failed screen. Its
// watch button carries a RewardedVideoButton with RewardType 5 beside the WatchVideo binding.

#include "engine/engine.h"
#include "shell/menus/i_menu_controller.h"
#include "ui/widgets/text.h"

namespace Vornhollow {

class FreeTimeController : public IMenuController {
    VH_COMPONENT(FreeTimeController, IMenuController)
public:
    engine::Ref<engine::Text> TotalCoinsText; // not used
    engine::Ref<engine::Text> TotalScoreText; // not used
    engine::Ref<IMenuController> levelfailController;
    int ab = 0; // cleared when shown and before the first frame; not otherwise used

    // The next counted video is the free-time video; the game resumes when it is counted.
    void WatchVideo();
    // Gives up the free time: stays frozen and hands over to the level-failed screen.
    void SkipButton();
    void ResetAB() { ab = 0; }

    static void reflect(engine::ClassBuilder<FreeTimeController>& c);

protected:
    void onEnable() override;
    void start() override { ab = 0; }
    void update() override {} // the back key does not leave the popup
};

} // namespace Vornhollow
