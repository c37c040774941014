/*
 * Eases an object toward its target in local space and registers the fields of both movers.
 */
#include "mission/utilities/simple_movers.h"

namespace Vornhollow {

void SimpleMoveTo::update() {
    const engine::Vector3 here = transform().localPosition();
    // With duration 2 and a frame of 0.1 s it covers 0.2 of the gap: 10 units left become 8, then
    // 6.4.
    transform().setLocalPosition(
        engine::Vector3::Lerp(here, TargetPoint, duration * engine::Time::deltaTime()));
}

void SimpleMoveTo::reflect(engine::ClassBuilder<SimpleMoveTo>& c) {
    c.field("StartingPoint", &SimpleMoveTo::StartingPoint)
        .field("TargetPoint", &SimpleMoveTo::TargetPoint)
        .field("duration", &SimpleMoveTo::duration);
}

void SimpleRotateBy::reflect(engine::ClassBuilder<SimpleRotateBy>& c) {
    c.field("rotation", &SimpleRotateBy::rotation);
}

} // namespace Vornhollow
