/*
 * Places the camera afresh from the target's pose after each frame's updates; the one thing
 * carried between frames is `heading`, which start takes from the target so the view does not
 * swing in from 0.
 */
#include "helicopter/cameras/horizon_follow.h"

namespace Rotavex::Utilities {

using engine::Mathf;
using engine::Quaternion;
using engine::Vector3;

void HorizonFollow::start() {
    if (const engine::Transform* t = target.get()) heading = t->eulerAngles().y;
    place(0);
}

void HorizonFollow::lateUpdate() {
    place(engine::Time::deltaTime());
}

void HorizonFollow::place(float dt) {
    const engine::Transform* t = target.get();
    if (!t) return;
    // At 3 per second and a 0.02 s frame this closes 6% of the gap; start's dt of 0 leaves the
    // heading as it is.
    heading = Mathf::LerpAngle(heading, t->eulerAngles().y, headingDamping * dt);
    const Vector3 from = t->position() + Vector3::up() * height;
    Vector3 position = from - Quaternion::Euler(0, heading, 0) * Vector3::forward() * distance;
    const auto layers = static_cast<uint32_t>(collisionLayers);
    Vector3 hitPoint;
    if (engine::Physics::Linecast(from, position, layers, hitPoint)) position = hitPoint;
    engine::RaycastHit below;
    // Comes after the pull-in, so the spot actually used is the one lifted. The ray reaches 10 m
    // below it.
    if (engine::Physics::Raycast(position + Vector3::up() * 50, Vector3::down(), 60, layers, below))
        position.y = std::max(position.y, below.point.y + groundClearance);
    transform().setPosition(position);
    transform().setRotation(Quaternion::Euler(tilt, heading, 0));
}

void HorizonFollow::reflect(engine::ClassBuilder<HorizonFollow>& c) {
    using Self = HorizonFollow;
    c.field("target", &Self::target)
        .field("distance", &Self::distance)
        .field("height", &Self::height)
        .field("tilt", &Self::tilt)
        .field("headingDamping", &Self::headingDamping)
        .field("groundClearance", &Self::groundClearance)
        .field("collisionLayers", &Self::collisionLayers)
        .field("heading", &Self::heading);
}

} // namespace Rotavex::Utilities
