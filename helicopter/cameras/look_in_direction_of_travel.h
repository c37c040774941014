#pragma once
// A camera that looks along the heading of a reference object, 10 degrees down.
// fffUpdate is an alternative, velocity-following aim with clamped and eased angles; nothing
// calls it by itself.

#include "engine/engine.h"
#include "physics/physics.h"

namespace Rotavex::Utilities {

class LookInDirectionOfTravel : public engine::Behaviour {
    VH_COMPONENT(LookInDirectionOfTravel, engine::Behaviour)
public:
    engine::Ref<engine::Rigidbody> rigidBody;
    engine::Ref<engine::Transform> rootTransform; // the reference object
    float minimumXLocalRotation = -90, maximumXLocalRotation = 90;
    float minimumYLocalRotation = -180, maximumYLocalRotation = 180;
    float damping = 1; // per second
    bool isClamped = false;
    float previousVelcity = 0; // m/s, the speed the last fffUpdate saw

    void fffUpdate();
    static float angleTo180(float iAngle);

    static void reflect(engine::ClassBuilder<LookInDirectionOfTravel>& c);

protected:
    void start() override;
    void update() override;
};

} // namespace Rotavex::Utilities
