#pragma once
// A chase camera that keeps the horizon in view: behind the target along its heading and a
// little above it, looking along that heading tilted down only `tilt` degrees and never rolled,
// so the horizon stays level across the upper part of the picture with the helicopter below
// the middle. The heading it follows eases after the target's, so a quick turn does not whip
// the view round; it is pulled in to the first obstacle on the line from the target and kept
// `groundClearance` above the ground below it.

#include "engine/engine.h"
#include "physics/physics.h"

namespace Rotavex::Utilities {

class HorizonFollow : public engine::Behaviour {
    VH_COMPONENT(HorizonFollow, engine::Behaviour)
public:
    engine::Ref<engine::Transform> target;
    float distance = 14;          // m behind the target
    float height = 2.5f;          // m above it
    float tilt = 8;               // degrees the view looks down from level
    float headingDamping = 3;     // per second: how fast the view's heading follows the target's
    float groundClearance = 1.5f; // m
    int collisionLayers = -1;     // layer mask the camera may not pass through
    float heading = 0;            // degrees: the heading the view follows now

    static void reflect(engine::ClassBuilder<HorizonFollow>& c);

protected:
    void start() override;
    void lateUpdate() override;

private:
    void place(float dt);
};

} // namespace Rotavex::Utilities
