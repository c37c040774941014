#pragma once
// Closeness of vectors for test assertions, saying how far apart they are when they are not:
//   EXPECT_TRUE(near(t.position(), {1, 2, 3}, 1e-4f));

#include "engine/math/vector3.h"

#include <gtest/gtest.h>

namespace test_support {

inline ::testing::AssertionResult near(engine::Vector3 actual, engine::Vector3 expected,
                                       float tolerance = 1e-4f) {
    const float d = engine::Vector3::Distance(actual, expected);
    if (d <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is " << d << " from ("
           << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

} // namespace test_support
