#pragma once
// The standard chase camera: keeps its object `distance` metres behind and `height` metres
// above the target, turning with the target's heading and easing toward both with damping,
// and looks at the target. It runs after everything has moved (late in the frame). Without a
// target it stays where it is.

#include "engine/engine.h"

namespace fpskit {

class FollowCamera : public engine::Behaviour {
    VH_COMPONENT(FollowCamera, engine::Behaviour)
public:
    engine::Ref<engine::Transform> target;
    float distance = 6;        // metres behind
    float height = 3;          // metres above
    float damping = 2;         // per second, for the height
    float rotationDamping = 3; // per second, for the heading

    static void reflect(engine::ClassBuilder<FollowCamera>& c);

protected:
    void lateUpdate() override;
};

} // namespace fpskit
