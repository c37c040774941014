/*
 * Turns each level event into a call of the matching hook on the active receivers. The public
 * event methods differ only in the member pointer they hand to broadcast, which collects the
 * receivers first and calls them afterwards, so a hook may alter the scene without disturbing the
 * walk.
 */
#include "shell/levels/game_manager.h"

namespace Vornhollow {

void GameManager::LevelStart() {
    broadcast(&GameController::OnLevelStart);
}
void GameManager::LevelComplete() {
    broadcast(&GameController::OnLevelComplete);
}
void GameManager::LevelFailed() {
    broadcast(&GameController::OnLevelFailed);
}
void GameManager::LevelPaused() {
    broadcast(&GameController::OnLevelPaused);
}
void GameManager::LevelResume() {
    broadcast(&GameController::OnLevelResume);
}
void GameManager::LevelRestart() {
    broadcast(&GameController::OnLevelRestart);
}
void GameManager::LevelRevive() {
    broadcast(&GameController::OnLevelRevive);
}
void GameManager::TaskCompleted() {
    broadcast(&GameController::OnTaskComplete);
}

void GameManager::LoadScene(int /*SceneNo*/) {}

void GameManager::broadcast(void (GameController::*hook)()) {
    engine::World* world = engine::World::current();
    if (!world) return;
    std::vector<GameController*> receivers;
    // The buffer leaves the pool for the whole broadcast, so a hook that broadcasts again takes
    // another one instead of overwriting this list.
    if (!spareLists_.empty()) {
        receivers = std::move(spareLists_.back());
        spareLists_.pop_back();
    }
    // Drops the pointers of the previous broadcast but keeps the capacity, which is the point of
    // reusing the buffer.
    receivers.clear();
    // The snapshot: activity is decided now, not as the walk reaches each receiver.
    world->forEach<GameController>([&](GameController& g) { receivers.push_back(&g); });
    // An earlier hook may have destroyed a later receiver, hence the test before each call. One
    // that was merely deactivated meanwhile is still called.
    for (GameController* receiver : receivers)
        if (!receiver->destroyed()) (receiver->*hook)();
    spareLists_.push_back(std::move(receivers));
}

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
