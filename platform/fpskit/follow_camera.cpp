/*
 * Eases a camera toward a spot behind and above its target once a frame, keeping no state but its
 * own transform, which the next frame reads back as the starting point.
 */
#include "fpskit/follow_camera.h"

namespace fpskit {

void FollowCamera::lateUpdate() {
    if (!target) return;
    using engine::Mathf;
    const float dt = engine::Time::deltaTime();
    engine::Transform& self = transform();
    const engine::Vector3 goal = target->position();

    const float wantedYaw = target->eulerAngles().y;
    const float wantedHeight = goal.y + height;
    // The share of the gap closed grows with frame time: damping 3 at 0.02 s closes 6% of it.
    const float yaw = Mathf::LerpAngle(self.eulerAngles().y, wantedYaw, rotationDamping * dt);
    const float y = Mathf::Lerp(self.position().y, wantedHeight, damping * dt);

    engine::Vector3 place =
        goal - engine::Quaternion::Euler(0, yaw, 0) * engine::Vector3::forward() * distance;
    // A yaw-only offset is level, so the eased height replaces the goal's before LookAt aims from
    // the final place.
    place.y = y;
    self.setPosition(place);
    self.LookAt(goal);
}

void FollowCamera::reflect(engine::ClassBuilder<FollowCamera>& c) {
    c.field("target", &FollowCamera::target)
        .field("distance", &FollowCamera::distance)
        .field("height", &FollowCamera::height)
        .field("damping", &FollowCamera::damping)
        .field("rotationDamping", &FollowCamera::rotationDamping);
}

} // namespace fpskit
