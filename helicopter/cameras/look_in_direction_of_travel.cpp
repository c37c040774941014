/*
 * Each frame it aims its own object at a point 100 m ahead of the reference transform and then
 * overwrites the pitch, so the heading comes from the reference. The separate fffUpdate path aims
 * along a rigid body's velocity instead, working in local angles that it folds, clamps and eases.
 * Both paths leave the object as it is while their reference is unset.
 */
#include "helicopter/cameras/look_in_direction_of_travel.h"

#include <cmath>

namespace Rotavex::Utilities {

using engine::Mathf;
using engine::Vector3;

// The result lies above -180 and up to 180: 350 becomes -10, and -180 becomes 180. Without the
// fold, a limit of 90 would turn 350 into 90.
float LookInDirectionOfTravel::angleTo180(float a) {
    while (a > 180) a -= 360;
    while (a <= -180) a += 360;
    return a;
}

void LookInDirectionOfTravel::start() {
    isClamped = true;
    previousVelcity = 0;
}

void LookInDirectionOfTravel::update() {
    const engine::Transform* root = rootTransform.get();
    if (!root) return;
    transform().LookAt(root->position() + root->forward() * 100);
    const Vector3 e = transform().eulerAngles();
    transform().setEulerAngles({10, e.y, e.z});
}

void LookInDirectionOfTravel::fffUpdate() {
    const engine::Rigidbody* body = rigidBody.get();
    if (!body) return;
    // Read before LookAt, which overwrites the rotation that the easing starts from.
    const Vector3 old = transform().localEulerAngles();
    const float oldX = angleTo180(old.x), oldY = angleTo180(old.y);
    const Vector3 velocity = body->velocity();
    transform().LookAt(transform().position() + velocity.normalized() * 100);
    const Vector3 aimed = transform().localEulerAngles();
    const float x = Mathf::Clamp(angleTo180(aimed.x), minimumXLocalRotation, maximumXLocalRotation);
    const float y = Mathf::Clamp(angleTo180(aimed.y), minimumYLocalRotation, maximumYLocalRotation);
    const float t = damping * engine::Time::deltaTime();
    transform().setLocalEulerAngles({Mathf::Lerp(oldX, x, t), Mathf::Lerp(oldY, y, t), 0});
    previousVelcity = velocity.magnitude();
}

void LookInDirectionOfTravel::reflect(engine::ClassBuilder<LookInDirectionOfTravel>& c) {
    using Self = LookInDirectionOfTravel;
    c.field("rigidBody", &Self::rigidBody)
        .field("rootTransform", &Self::rootTransform)
        .field("minimumXLocalRotation", &Self::minimumXLocalRotation)
        .field("maximumXLocalRotation", &Self::maximumXLocalRotation)
        .field("minimumYLocalRotation", &Self::minimumYLocalRotation)
        .field("maximumYLocalRotation", &Self::maximumYLocalRotation)
        .field("damping", &Self::damping)
        .field("isClamped", &Self::isClamped)
        .field("previousVelcity", &Self::previousVelcity);
    c.method("fffUpdate", &Self::fffUpdate);
}

} // namespace Rotavex::Utilities
