#pragma once
// Destroys its object `Life` seconds (game time) after each time it becomes active, unless
// autoDestroy is off.

#include "engine/engine.h"

namespace Vornhollow {

class SelfDestroy : public engine::Behaviour {
    VH_COMPONENT(SelfDestroy, engine::Behaviour)
public:
    bool autoDestroy = true;
    float Life = 0;

    static void reflect(engine::ClassBuilder<SelfDestroy>& c) {
        c.field("autoDestroy", &SelfDestroy::autoDestroy).field("Life", &SelfDestroy::Life);
    }

protected:
    void onEnable() override {
        if (autoDestroy) engine::World::current()->destroy(gameObject(), Life);
    }
};

} // namespace Vornhollow
