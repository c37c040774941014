#pragma once
// Inside the physics library only: contacts between a box and a height-field triangle by
// separating axes, in place of Bullet's iterative search. A box resting on a triangle gets
// its whole touching face at once (up to four points) rather than one point a step, and the
// search costs a fraction. Triangles are one-sided: along the triangle's normal a box is only
// ever pushed out to the front.

#include <btBulletCollisionCommon.h>

namespace engine {

// In the space the box's pose and the triangle's corners are given in.
struct BoxTriangleContact {
    btVector3 normal; // from the triangle toward the box
    btVector3 point;  // on the triangle
    btScalar depth;   // signed distance: negative where they overlap
};

// The contacts of a box (half extents, pose) with a triangle (corners, counter-clockwise seen
// from its front) closer than `reach`; returns how many were written (at most 8).
int boxTriangleContacts(const btVector3& half, const btTransform& box, const btVector3 corners[3],
                        btScalar reach, BoxTriangleContact out[8]);

} // namespace engine
