/*
 * Registers the level-event hooks by name, once, on the base class of the receivers.
 */
#include "shell/levels/game_controller.h"

namespace Vornhollow {

void GameController::reflect(engine::ClassBuilder<GameController>& c) {
    // These point to virtual methods, so a call through one reaches the override in the receiver's
    // own class.
    c.method("OnLevelStart", &GameController::OnLevelStart)
        .method("OnLevelFailed", &GameController::OnLevelFailed)
        .method("OnLevelRestart", &GameController::OnLevelRestart)
        .method("OnLevelRevive", &GameController::OnLevelRevive)
        .method("OnLevelPaused", &GameController::OnLevelPaused)
        .method("OnLevelResume", &GameController::OnLevelResume)
        .method("OnLevelComplete", &GameController::OnLevelComplete)
        .method("OnTaskComplete", &GameController::OnTaskComplete);
}

} // namespace Vornhollow
