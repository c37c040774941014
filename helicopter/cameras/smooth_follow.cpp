/*
 * Places a camera object relative to a target once per frame, in lateUpdate. CamUpdate turns the
 * target's yaw and position into a wanted point, shortens that to the first hit on the line from
 * the target, and then moves and aims the object. It needs the target, an enabled camera and the
 * target's rigid body, and does nothing without them.
 */
#include "helicopter/cameras/smooth_follow.h"

namespace Rotavex::Utilities {

using engine::Mathf;
using engine::Vector3;

void smoothFollow::start() {
    cam = getComponent<engine::Camera>();
    if (const engine::Camera* camera = cam.get()) defaultFieldOfView = camera->fieldOfView;
    if (const engine::Transform* t = target.get()) rb = t->getComponent<engine::Rigidbody>();
    correctedHeight = correctedHeightTarget = height;
}

void smoothFollow::lateUpdate() {
    // Tried again each frame while no body is held, because CamUpdate returns early without one.
    if (!rb)
        if (const engine::Transform* t = target.get()) rb = t->getComponent<engine::Rigidbody>();
    CamUpdate();
}

void smoothFollow::CamUpdate() {
    engine::Transform* t = target.get();
    engine::Camera* camera = cam.get();
    const engine::Rigidbody* body = rb.get();
    if (!t || !camera || !camera->enabled() || !body) return;
    const float dt = engine::Time::deltaTime();

    const float vy = body->velocity().y;
    // With height 5, sinking at 2 m/s gives 5 + 3 = 8 and climbing at 2 m/s gives 5 - 5 = 0. The
    // pieces meet at the limits: 12.5 at -5 and -7.5 at 5.
    if (vy < -5)
        correctedHeightTarget = height * 2.5f;
    else if (vy < 0)
        correctedHeightTarget = height - 0.3f * height * vy;
    else if (vy < 5)
        correctedHeightTarget = height - 0.5f * height * vy;
    else
        correctedHeightTarget = -1.5f * height;
    correctedHeight = Mathf::Lerp(correctedHeight, height, correctedHeightDamping * dt);

    const float psi = t->eulerAngles().y;
    const Vector3 targetPosition = t->position();
    const float wantedHeight = targetPosition.y + correctedHeight;
    const float fieldOfView = Mathf::LerpAngle(camera->fieldOfView, defaultFieldOfView, rotationDamping * dt);

    // Using yaw alone keeps the target's pitch and roll from swinging the camera around.
    Vector3 position = targetPosition - engine::Quaternion::Euler(0, psi, 0) * Vector3::forward() * distance;
    position.y = wantedHeight;
    Vector3 hitPoint;
    // A mask of -1 converts to all bits set, so it includes every layer.
    if (engine::Physics::Linecast(targetPosition, position, static_cast<uint32_t>(collisionLayers), hitPoint))
        position = hitPoint;

    // Position comes first, since the direction to the target depends on it.
    transform().setPosition(position);
    transform().LookAt(*t);
    camera->fieldOfView = fieldOfView;
}

void smoothFollow::reflect(engine::ClassBuilder<smoothFollow>& c) {
    c.field("target", &smoothFollow::target)
        .field("rb", &smoothFollow::rb)
        .field("distance", &smoothFollow::distance)
        .field("height", &smoothFollow::height)
        .field("correctedHeightDamping", &smoothFollow::correctedHeightDamping)
        .field("heightDamping", &smoothFollow::heightDamping)
        .field("rotationDamping", &smoothFollow::rotationDamping)
        .field("collisionLayers", &smoothFollow::collisionLayers)
        .field("cam", &smoothFollow::cam)
        .field("defaultFieldOfView", &smoothFollow::defaultFieldOfView)
        .field("correctedHeight", &smoothFollow::correctedHeight)
        .field("correctedHeightTarget", &smoothFollow::correctedHeightTarget);
    c.method("CamUpdate", &smoothFollow::CamUpdate);
}

} // namespace Rotavex::Utilities
