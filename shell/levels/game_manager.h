#pragma once
// The level-event broadcaster: tells every active GameController that something happened to
// the level being played.

#include "shell/levels/game_controller.h"
#include "shell/singleton.h"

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
    // Calls the hook of every receiver active when the broadcast starts.
    template <void (GameController::*Hook)()> static void broadcast();
};

} // namespace Vornhollow
