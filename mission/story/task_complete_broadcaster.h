#pragma once
// A task's goal: when an object tagged `PlayerTag` enters its trigger volume, the task is
// announced complete on the level-event bus. It stays armed: every entry announces again.

#include "engine/engine.h"

#include <string>

namespace Vornhollow {

class TaskCompleteBroadCaster : public engine::Behaviour {
    VH_COMPONENT(TaskCompleteBroadCaster, engine::Behaviour)
public:
    std::string PlayerTag;

    static void reflect(engine::ClassBuilder<TaskCompleteBroadCaster>& c) {
        c.field("PlayerTag", &TaskCompleteBroadCaster::PlayerTag);
    }

    void onTriggerEnter(engine::Collider& other) override;
};

} // namespace Vornhollow
