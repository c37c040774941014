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
    // One buffer per nesting level (a hook may broadcast), kept between broadcasts.
    if (depth_ == spareLists_.size()) spareLists_.emplace_back();
    std::vector<GameController*>& receivers = spareLists_[depth_];
    // The snapshot: activity is decided now, not as the walk reaches each receiver.
    const size_t count = world->snapshot(receivers);
    struct Nesting {
        size_t& depth;
        explicit Nesting(size_t& d) : depth(d) { ++depth; }
        ~Nesting() { --depth; }
    } nesting(depth_);
    for (size_t i = 0; i < count; ++i) {
        // Indexed afresh each time: a nested broadcast may grow the list of buffers.
        GameController* receiver = spareLists_[depth_ - 1][i];
        if (!receiver->destroyed()) (receiver->*hook)();
    }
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
