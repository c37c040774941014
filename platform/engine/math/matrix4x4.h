#pragma once
// 4 × 4 float matrices, column-major (the layout OpenGL takes): transforms for drawing and the
// bone palettes of skinned meshes. Points are columns: M * p.

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

#include <array>
#include <cmath>

namespace engine {

struct Matrix4x4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Matrix4x4 identity() { return {}; }

    float& at(int row, int column) { return m[static_cast<size_t>(column * 4 + row)]; }
    float at(int row, int column) const { return m[static_cast<size_t>(column * 4 + row)]; }

    // Columns: the images of x, y and z, and the translation.
    static Matrix4x4 fromAxes(Vector3 x, Vector3 y, Vector3 z, Vector3 translation) {
        return {{x.x, x.y, x.z, 0, y.x, y.y, y.z, 0, z.x, z.y, z.z, 0, translation.x, translation.y,
                 translation.z, 1}};
    }
    // Scale, then rotation, then translation: what a Transform does to its own space.
    static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
        return fromAxes(rotation * Vector3{scale.x, 0, 0}, rotation * Vector3{0, scale.y, 0},
                        rotation * Vector3{0, 0, scale.z}, position);
    }
    static Matrix4x4 translation(Vector3 t) { return fromAxes({1, 0, 0}, {0, 1, 0}, {0, 0, 1}, t); }

    friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
        Matrix4x4 r;
        for (int column = 0; column < 4; ++column)
            for (int row = 0; row < 4; ++row) {
                float sum = 0;
                for (int k = 0; k < 4; ++k) sum += a.at(row, k) * b.at(k, column);
                r.at(row, column) = sum;
            }
        return r;
    }
    friend bool operator==(const Matrix4x4& a, const Matrix4x4& b) { return a.m == b.m; }

    Vector3 MultiplyPoint(Vector3 p) const {
        return {at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3),
                at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3),
                at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3)};
    }
    Vector3 MultiplyVector(Vector3 v) const {
        return {at(0, 0) * v.x + at(0, 1) * v.y + at(0, 2) * v.z,
                at(1, 0) * v.x + at(1, 1) * v.y + at(1, 2) * v.z,
                at(2, 0) * v.x + at(2, 1) * v.y + at(2, 2) * v.z};
    }
    Vector3 column(int c) const { return {at(0, c), at(1, c), at(2, c)}; }

    // The determinant of the upper 3 × 3: negative for a mirroring transform.
    float determinant3() const {
        return at(0, 0) * (at(1, 1) * at(2, 2) - at(1, 2) * at(2, 1)) -
               at(0, 1) * (at(1, 0) * at(2, 2) - at(1, 2) * at(2, 0)) +
               at(0, 2) * (at(1, 0) * at(2, 1) - at(1, 1) * at(2, 0));
    }

    // The inverse transpose of the upper 3 × 3, for normals, in a 4 × 4 with no translation.
    Matrix4x4 normalMatrix() const { return normalMatrix(determinant3()); }
    // The same from the determinant already known.
    Matrix4x4 normalMatrix(float det) const {
        const float inv = det != 0 ? 1.0f / det : 0.0f;
        Matrix4x4 r;
        // cofactor(i, j) / det is the inverse transpose.
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) {
                const int i1 = (i + 1) % 3, i2 = (i + 2) % 3, j1 = (j + 1) % 3, j2 = (j + 2) % 3;
                r.at(i, j) = (at(i1, j1) * at(i2, j2) - at(i1, j2) * at(i2, j1)) * inv;
            }
        return r;
    }

    // The inverse of an affine transform (the bottom row 0 0 0 1); zero for a singular one.
    Matrix4x4 inverseAffine() const {
        const Matrix4x4 n = normalMatrix(); // inverse transpose of the 3 × 3
        Matrix4x4 r;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) r.at(i, j) = n.at(j, i);
        const Vector3 t = r.MultiplyVector(column(3));
        r.at(0, 3) = -t.x;
        r.at(1, 3) = -t.y;
        r.at(2, 3) = -t.z;
        return r;
    }

    // Left-handed view space (x right, y up, z forward) to OpenGL clip space, with a vertical
    // field of view in degrees. flipY draws the picture upside down, so that rows read back
    // from OpenGL come top row first.
    static Matrix4x4 perspective(float fovDegrees, float aspect, float nearPlane, float farPlane,
                                 bool flipY) {
        const float f = 1.0f / std::tan(fovDegrees * 0.5f * 3.14159265f / 180.0f);
        Matrix4x4 r;
        r.m.fill(0);
        r.at(0, 0) = f / aspect;
        r.at(1, 1) = flipY ? -f : f;
        // z forward maps to OpenGL's -z: clip z = (far+near)/(far-near)·z − 2·far·near/(far−near), w = z.
        r.at(2, 2) = (farPlane + nearPlane) / (farPlane - nearPlane);
        r.at(2, 3) = -2 * farPlane * nearPlane / (farPlane - nearPlane);
        r.at(3, 2) = 1;
        return r;
    }
    // A box of view space (x in ±halfWidth, y in ±halfHeight, z in near..far) to clip space.
    static Matrix4x4 orthographic(float halfWidth, float halfHeight, float nearPlane, float farPlane) {
        Matrix4x4 r;
        r.at(0, 0) = 1 / halfWidth;
        r.at(1, 1) = 1 / halfHeight;
        r.at(2, 2) = 2 / (farPlane - nearPlane);
        r.at(2, 3) = -(farPlane + nearPlane) / (farPlane - nearPlane);
        return r;
    }
    // The view from `eye` along `forward` (left-handed: x right, y up, z forward).
    static Matrix4x4 view(Vector3 eye, Vector3 right, Vector3 up, Vector3 forward) {
        return fromAxes({right.x, up.x, forward.x}, {right.y, up.y, forward.y}, {right.z, up.z, forward.z},
                        {-Vector3::Dot(right, eye), -Vector3::Dot(up, eye), -Vector3::Dot(forward, eye)});
    }
};

} // namespace engine
