#pragma once
// The base of scripted levels: a level-event receiver that ignores every level event.

#include "shell/levels/game_controller.h"

namespace Vornhollow {

class Level : public GameController {
    VH_COMPONENT(Level, GameController)
public:
    void OnLevelStart() override {}
    void OnLevelFailed() override {}
    void OnLevelRestart() override {}
    void OnLevelRevive() override {}
    void OnLevelPaused() override {}
    void OnLevelResume() override {}
    void OnLevelComplete() override {}
};

} // namespace Vornhollow
