#pragma once
// Comparing vectors in the engine's tests, with both printed on failure.

#include <gtest/gtest.h>

#include "engine/math/vector3.h"

inline void expectNear(engine::Vector3 actual, engine::Vector3 expected, float tolerance = 1e-5f) {
    EXPECT_LT(engine::Vector3::Distance(actual, expected), tolerance)
        << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") vs (" << expected.x << ", "
        << expected.y << ", " << expected.z << ")";
}
