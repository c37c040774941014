/*
 * Copies the public fields of the box, sphere and capsule colliders into a ShapeDescription and
 * lists the same fields for reflection. The values go in as set, without the object's scale.
 */
#include "physics/primitive_colliders.h"

namespace engine {

ShapeDescription BoxCollider::describeShape() const {
    ShapeDescription d;
    // The kind tells which fields count; those a box has no use for keep their defaults.
    d.kind = ShapeDescription::Kind::Box;
    d.center = center;
    d.size = size;
    return d;
}

void BoxCollider::reflect(ClassBuilder<BoxCollider>& c) {
    c.field("center", &BoxCollider::center);
    c.field("size", &BoxCollider::size);
}

ShapeDescription SphereCollider::describeShape() const {
    ShapeDescription d;
    d.kind = ShapeDescription::Kind::Sphere;
    d.center = center;
    d.radius = radius;
    return d;
}

void SphereCollider::reflect(ClassBuilder<SphereCollider>& c) {
    c.field("center", &SphereCollider::center);
    c.field("radius", &SphereCollider::radius);
}

ShapeDescription CapsuleCollider::describeShape() const {
    ShapeDescription d;
    d.kind = ShapeDescription::Kind::Capsule;
    d.center = center;
    d.radius = radius;
    // The caps are part of the height: the default 2 with radius 0.5 leaves a straight middle of 2
    // - 2 * 0.5 = 1.
    d.height = height;
    d.direction = direction;
    return d;
}

void CapsuleCollider::reflect(ClassBuilder<CapsuleCollider>& c) {
    c.field("center", &CapsuleCollider::center);
    c.field("radius", &CapsuleCollider::radius);
    c.field("height", &CapsuleCollider::height);
    c.field("direction", &CapsuleCollider::direction);
}

} // namespace engine
