/*
 * Applies a stored position, rotation or scale in onEnable, so changes made while the object was
 * active are undone at the next activation. For position and rotation a flag chooses between local
 * and world values.
 */
#include "mission/utilities/transform_reseters.h"

namespace Vornhollow {

void PositionReseter::onEnable() {
    if (LocalTransform)
        transform().setLocalPosition(startingPosition);
    else
        transform().setPosition(startingPosition);
}

void RotationRester::onEnable() {
    // The setters take a quaternion while the field holds Euler degrees, so it is converted once
    // for both branches.
    const engine::Quaternion rotation = engine::Quaternion::Euler(startingRotation);
    if (LocalTransform)
        transform().setLocalRotation(rotation);
    else
        transform().setRotation(rotation);
}

void PositionReseter::reflect(engine::ClassBuilder<PositionReseter>& c) {
    c.field("startingPosition", &PositionReseter::startingPosition)
        .field("LocalTransform", &PositionReseter::LocalTransform);
}

void RotationRester::reflect(engine::ClassBuilder<RotationRester>& c) {
    c.field("startingRotation", &RotationRester::startingRotation)
        .field("LocalTransform", &RotationRester::LocalTransform);
}

void ScaleReseter::reflect(engine::ClassBuilder<ScaleReseter>& c) {
    c.field("startingScale", &ScaleReseter::startingScale);
}

} // namespace Vornhollow
