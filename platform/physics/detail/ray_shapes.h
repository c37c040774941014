#pragma once
// Inside the physics library only: exact ray tests against each kind of shape, in the shape's
// own frame. Bullet's own ray tests are iterative for round shapes and miss the outer edge of
// height fields; these are closed-form.

#include "engine/math/vector3.h"

#include <vector>

namespace engine {

struct RayShape {
    enum class Kind { None, Box, Sphere, Capsule, HeightField };
    Kind kind = Kind::None;
    Vector3 half;                   // box half extents; height field: half of its size
    float radius = 0;               // sphere, capsule
    float halfLength = 0;           // capsule: half the length of its straight part
    int axis = 1;                   // capsule
    const float* heights = nullptr; // height field: 0..1 samples, row by row along z
    int columns = 0, rows = 0;
    Vector3 size; // height field: width, height scale, length
};

// The first point where a ray from `origin` along the unit `direction` meets the shape within
// maxDistance, entering it from outside: distance and outward normal, both in the shape's
// frame (centred on the shape; the height field's frame is centred on its bounds). Rays that
// start inside a solid, or meet a height field from below, do not hit it.
bool rayHit(const RayShape& shape, Vector3 origin, Vector3 direction, float maxDistance, float& distance,
            Vector3& normal);

} // namespace engine
