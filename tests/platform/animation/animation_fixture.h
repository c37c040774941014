#pragma once
// Shared by the animation tests: a small arm (shoulder, elbow, hand along +x, the shoulder on
// a root) and clips that turn its joints.

#include "animation/animation.h"
#include "support/near.h"

#include <gtest/gtest.h>

namespace animation_test {

using engine::Quaternion;
using engine::Vector3;
using test_support::near;

inline animation::Skeleton arm() {
    std::string error;
    auto s = animation::Skeleton::create({{"root", -1, {{0, 0, 0}, {}}},
                                          {"shoulder", 0, {{0, 1, 0}, {}}},
                                          {"elbow", 1, {{1, 0, 0}, {}}},
                                          {"hand", 2, {{1, 0, 0}, {}}}},
                                         error);
    EXPECT_TRUE(s) << error;
    return *s;
}

// A clip turning `joint` about z (up is +y, the arm along +x) from 0 to `degrees` over its length.
inline animation::Clip turn(const std::string& name, int joint, float degrees, float length, bool loop) {
    animation::Clip c;
    c.name = name;
    c.length = length;
    c.loop = loop;
    c.tracks.push_back(
        {joint, {0, length}, {Quaternion::identity(), Quaternion::AngleAxis(degrees, {0, 0, 1})}, {}});
    return c;
}

// The angle in degrees by which a pose turns `joint` about z.
inline float angleOf(const animation::Pose& pose, int joint) {
    const Vector3 x = pose[static_cast<size_t>(joint)].rotation * Vector3{1, 0, 0};
    return std::atan2(x.y, x.x) * 180 / 3.14159265f;
}

} // namespace animation_test
