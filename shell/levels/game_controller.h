#pragma once
// The base of every level-event receiver: eight hooks, empty unless a receiver replaces them.

#include "engine/engine.h"

namespace Vornhollow {

class GameController : public engine::Behaviour {
    VH_COMPONENT(GameController, engine::Behaviour)
public:
    virtual void OnLevelStart() {}
    virtual void OnLevelFailed() {}
    virtual void OnLevelRestart() {}
    virtual void OnLevelRevive() {}
    virtual void OnLevelPaused() {}
    virtual void OnLevelResume() {}
    virtual void OnLevelComplete() {}
    virtual void OnTaskComplete() {}

    static void reflect(engine::ClassBuilder<GameController>& c);
};

} // namespace Vornhollow
