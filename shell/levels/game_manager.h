#pragma once
// The level-event broadcaster: tells every active GameController that something happened to
// the level being played.

#include "shell/levels/game_controller.h"
#include "shell/singleton.h"

#include <vector>

namespace Vornhollow {

class GameManager : public Singleton<GameManager> {
    VH_COMPONENT(GameManager, Singleton<GameManager>)
public:
    static constexpr const char* singletonName = "Singleton<GameManager>";

    void LevelStart();
    void LevelComplete();
    void LevelFailed();
    void LevelPaused();
    void LevelResume();
    void LevelRestart();
    void LevelRevive();
    void TaskCompleted();

    // Scenes are loaded through MenuManager; this one does nothing.
    void LoadScene(int SceneNo);

    static void reflect(engine::ClassBuilder<GameManager>& c);

private:
    // Calls hook on a snapshot of the receivers active when the broadcast starts.
    void broadcast(void (GameController::*hook)());

    // Snapshot buffers kept between broadcasts; one per nesting level (a hook may broadcast).
    std::vector<std::vector<GameController*>> spareLists_;
    size_t depth_ = 0; // broadcasts in progress
};

} // namespace Vornhollow
