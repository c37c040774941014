#pragma once
// The chase camera: sits `distance` behind and `height` above its target along the target's
// heading, looks at it, and is pulled in to the first obstacle on the line from the target.
// The field of view eases back to the one the camera started with.

#include "engine/engine.h"
#include "physics/physics.h"
#include "render/camera.h"

namespace Rotavex::Utilities {

class smoothFollow : public engine::Behaviour {
    VH_COMPONENT(smoothFollow, engine::Behaviour)
public:
    engine::Ref<engine::Transform> target;
    engine::Ref<engine::Rigidbody> rb; // the target's, found
    float distance = 10;               // m behind the target
    float height = 5;                  // m above it
    float correctedHeightDamping = 0;  // per second: easing of the height offset toward height
    float heightDamping = 2;           // kept for scenes; takes no part in the placement
    float rotationDamping = 3;         // per second: easing of the field of view back to its default
    int collisionLayers = -1;          // layer mask the camera may not pass through
    engine::Ref<engine::Camera> cam;   // on the same object, found
    float defaultFieldOfView = 60;     // taken at start
    float correctedHeight = 5;         // m: the height offset in use
    float correctedHeightTarget = 5;   // m: a height that follows the climb rate (stored only)

    void CamUpdate();

    static void reflect(engine::ClassBuilder<smoothFollow>& c);

protected:
    void start() override;
    void lateUpdate() override;
};

} // namespace Rotavex::Utilities
