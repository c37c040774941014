#pragma once
// The in-mission heads-up display. Every frame it shows the kill counter ("3/12": kills, a
// slash, enemies at the start) and the ammunition ("30/90": loaded, reserve). When the referee
// (or a story, through the level-event bus) reports an outcome, it waits in game time (2 s for
// a win, 0.3 s for a loss; a pause lengthens the wait), shows an interstitial when the
// advertisement service lives, and switches to the result screen; a second win told during
// the wait (a story level won both ways) adds nothing. The back key does nothing.

#include "fpskit/player/readouts.h"
#include "shell/menus/i_menu_controller.h"
#include "shell/menus/loading_screen.h"
#include "ui/widgets/text.h"

namespace Vornhollow {

class GameMaster;

class HudMenuController : public IMenuController {
    VH_COMPONENT(HudMenuController, IMenuController)
public:
    engine::Ref<IMenuController> LevelComplete; // the level-complete screen
    engine::Ref<IMenuController> LevelFailed;   // the screen a loss leads to
    engine::Ref<LoadingScreen> loading;         // scene reference, not used here
    engine::Ref<engine::Text> totalEnemies;
    engine::Ref<engine::Text> totalBullets;
    engine::Ref<GameMaster> gameMaster;
    engine::Ref<fpskit::AmmoReadout> ammoText;
    engine::Ref<engine::GameObject> healthIncrementPopup;

    void OnLevelFailed() override;
    void OnLevelComplete() override;
    void ActiveComplete();
    void ActiveFail();

    static void reflect(engine::ClassBuilder<HudMenuController>& c);

protected:
    void onEnable() override;
    // Replaces the back-key step: refreshes the two counters.
    void update() override;
};

} // namespace Vornhollow
