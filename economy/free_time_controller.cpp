/*
 * Stops game time while the popup is up and leaves by one of two ways. WatchVideo only selects the
 * reward; time runs again when RewardManager::ManageAllRewards handles type 5. SkipButton hands
 * over to another menu with time stopped.
 */
#include "economy/free_time_controller.h"

#include "economy/reward_manager.h"

namespace Vornhollow {

void FreeTimeController::onEnable() {
    engine::Time::setTimeScale(0);
    ab = 0;
}

void FreeTimeController::WatchVideo() {
    if (RewardManager* rewards = RewardManager::Instance()) rewards->RewardType = 5;
}

void FreeTimeController::SkipButton() {
    // A free-time video counted while the popup was up has set the scale to 1, so it is set to 0
    // again here.
    engine::Time::setTimeScale(0);
    gameObject()->setActive(false);
    SwitchNextMenu(levelfailController.get());
    SwitchPreviousMenu();
}

void FreeTimeController::reflect(engine::ClassBuilder<FreeTimeController>& c) {
    c.field("TotalCoinsText", &FreeTimeController::TotalCoinsText)
        .field("TotalScoreText", &FreeTimeController::TotalScoreText)
        .field("levelfailController", &FreeTimeController::levelfailController)
        .field("ab", &FreeTimeController::ab)
        .method("WatchVideo", &FreeTimeController::WatchVideo)
        .method("SkipButton", &FreeTimeController::SkipButton)
        .method("ResetAB", &FreeTimeController::ResetAB);
}

} // namespace Vornhollow
