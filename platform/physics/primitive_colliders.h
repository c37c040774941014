#pragma once
// Box, sphere and capsule colliders. Sizes are in the object's frame and scale with it: a box
// by each axis, a sphere by the largest axis, a capsule's length by its axis and its radius by
// the larger of the other two.

#include "physics/collider.h"

namespace engine {

class BoxCollider : public Collider {
    VH_COMPONENT(BoxCollider, Collider)
public:
    Vector3 center;
    Vector3 size{1, 1, 1};

    ShapeDescription describeShape() const override;
    static void reflect(ClassBuilder<BoxCollider>& c);
};

class SphereCollider : public Collider {
    VH_COMPONENT(SphereCollider, Collider)
public:
    Vector3 center;
    float radius = 0.5f;

    ShapeDescription describeShape() const override;
    static void reflect(ClassBuilder<SphereCollider>& c);
};

class CapsuleCollider : public Collider {
    VH_COMPONENT(CapsuleCollider, Collider)
public:
    Vector3 center;
    float radius = 0.5f;
    float height = 2;  // end to end, caps included
    int direction = 1; // the long axis: 0 x, 1 y, 2 z

    ShapeDescription describeShape() const override;
    static void reflect(ClassBuilder<CapsuleCollider>& c);
};

} // namespace engine
