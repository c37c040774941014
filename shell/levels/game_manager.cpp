/*
 * Turns each level event into one call of the matching hook on the active GameController objects.
 * The public methods differ only in the hook they hand to broadcast, which walks the current
 * world; they keep no state, so nothing here checks that events come in a sensible order.
 */
#include "shell/levels/game_manager.h"

namespace Vornhollow {

// The hook is a template argument, so the lambda needs no capture. Calling through a pointer to a
// virtual method still reaches the receiver's own override. With no current world the event is
// dropped silently.
template <void (GameController::*Hook)()> void GameManager::broadcast() {
    // A hook may wake or silence receivers, or broadcast again: the world's walk keeps to the
    // receivers active when this one began.
    if (engine::World* world = engine::World::current())
        world->forEachActiveAtStart<GameController>([](GameController& receiver) { (receiver.*Hook)(); });
}

void GameManager::LevelStart() {
    broadcast<&GameController::OnLevelStart>();
}
void GameManager::LevelComplete() {
    broadcast<&GameController::OnLevelComplete>();
}
void GameManager::LevelFailed() {
    broadcast<&GameController::OnLevelFailed>();
}
void GameManager::LevelPaused() {
    broadcast<&GameController::OnLevelPaused>();
}
void GameManager::LevelResume() {
    broadcast<&GameController::OnLevelResume>();
}
void GameManager::LevelRestart() {
    broadcast<&GameController::OnLevelRestart>();
}
void GameManager::LevelRevive() {
    broadcast<&GameController::OnLevelRevive>();
}
void GameManager::TaskCompleted() {
    broadcast<&GameController::OnTaskComplete>();
}

void GameManager::LoadScene(int /*SceneNo*/) {}

void GameManager::reflect(engine::ClassBuilder<GameManager>& c) {
    c.method("LevelStart", &GameManager::LevelStart)
        .method("LevelComplete", &GameManager::LevelComplete)
        .method("LevelFailed", &GameManager::LevelFailed)
        .method("LevelPaused", &GameManager::LevelPaused)
        .method("LevelResume", &GameManager::LevelResume)
        .method("LevelRestart", &GameManager::LevelRestart)
        .method("LevelRevive", &GameManager::LevelRevive)
        .method("TaskCompleted", &GameManager::TaskCompleted)
        .method("LoadScene", &GameManager::LoadScene);
}

} // namespace Vornhollow
