#pragma once
// Inside render only: 4 × 4 matrices for the 3-D view, column-major as OpenGL takes them.

#include "engine/math/vector3.h"

#include <array>
#include <cmath>

namespace engine::detail {

struct Matrix4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    float& at(int row, int column) { return m[static_cast<size_t>(column * 4 + row)]; }
    float at(int row, int column) const { return m[static_cast<size_t>(column * 4 + row)]; }

    // Columns: the images of x, y and z, and the translation.
    static Matrix4 fromAxes(Vector3 x, Vector3 y, Vector3 z, Vector3 translation) {
        return {{x.x, x.y, x.z, 0, y.x, y.y, y.z, 0, z.x, z.y, z.z, 0, translation.x, translation.y,
                 translation.z, 1}};
    }

    friend Matrix4 operator*(const Matrix4& a, const Matrix4& b) {
        Matrix4 r;
        for (int row = 0; row < 4; ++row)
            for (int column = 0; column < 4; ++column) {
                float sum = 0;
                for (int k = 0; k < 4; ++k) sum += a.at(row, k) * b.at(k, column);
                r.at(row, column) = sum;
            }
        return r;
    }

    Vector3 transformPoint(Vector3 p) const {
        return {at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3),
                at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3),
                at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3)};
    }

    // The determinant of the upper 3 × 3: negative for a mirroring transform.
    float determinant3() const {
        return at(0, 0) * (at(1, 1) * at(2, 2) - at(1, 2) * at(2, 1)) -
               at(0, 1) * (at(1, 0) * at(2, 2) - at(1, 2) * at(2, 0)) +
               at(0, 2) * (at(1, 0) * at(2, 1) - at(1, 1) * at(2, 0));
    }

    // The inverse transpose of the upper 3 × 3, for normals, in a 4 × 4 with no translation.
    Matrix4 normalMatrix() const {
        const float det = determinant3();
        const float inv = det != 0 ? 1.0f / det : 0.0f;
        Matrix4 r;
        // cofactor(i, j) / det is the inverse transpose.
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) {
                const int i1 = (i + 1) % 3, i2 = (i + 2) % 3, j1 = (j + 1) % 3, j2 = (j + 2) % 3;
                r.at(i, j) = (at(i1, j1) * at(i2, j2) - at(i1, j2) * at(i2, j1)) * inv;
            }
        return r;
    }

    // Left-handed view space (x right, y up, z forward) to OpenGL clip space, with a vertical
    // field of view in degrees. flipY draws the picture upside down, so that rows read back
    // from OpenGL come top row first.
    static Matrix4 perspective(float fovDegrees, float aspect, float nearPlane, float farPlane, bool flipY) {
        const float f = 1.0f / std::tan(fovDegrees * 0.5f * 3.14159265f / 180.0f);
        Matrix4 r;
        r.m.fill(0);
        r.at(0, 0) = f / aspect;
        r.at(1, 1) = flipY ? -f : f;
        // z forward maps to OpenGL's -z: clip z = (far+near)/(far-near)·z − 2·far·near/(far−near), w = z.
        r.at(2, 2) = (farPlane + nearPlane) / (farPlane - nearPlane);
        r.at(2, 3) = -2 * farPlane * nearPlane / (farPlane - nearPlane);
        r.at(3, 2) = 1;
        return r;
    }
};

} // namespace engine::detail
