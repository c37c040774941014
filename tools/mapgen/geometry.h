#pragma once
// The generator's small arithmetic: points on the ground plane, colours, and a repeatable hash
// (no library random numbers, whose sequences differ between standard libraries).

#include <cmath>
#include <cstdint>

namespace mapgen {

struct V2 {
    double x = 0, z = 0;
    V2 operator+(V2 o) const { return {x + o.x, z + o.z}; }
    V2 operator-(V2 o) const { return {x - o.x, z - o.z}; }
    V2 operator*(double s) const { return {x * s, z * s}; }
    double length() const { return std::sqrt(x * x + z * z); }
};

inline double distance(V2 a, V2 b) {
    return (a - b).length();
}

struct V3 {
    double x = 0, y = 0, z = 0;
};

struct Colour {
    double r = 1, g = 1, b = 1;
    // The surface's material file under materials/ ("stone"), tinted by the colour; null: plain.
    const char* material = nullptr;
    Colour scaled(double s) const { return {r * s, g * s, b * s, material}; }
    Colour as(const char* surface) const { return {r, g, b, surface}; }
};

constexpr double Pi = 3.14159265358979323846;

// The heading (degrees, 0 along +z, 90 along +x) from `from` toward `to`.
inline double headingTo(V2 from, V2 to) {
    const V2 d = to - from;
    return std::atan2(d.x, d.z) * 180 / Pi;
}

// The unit vector of a heading.
inline V2 along(double headingDegrees) {
    const double a = headingDegrees * Pi / 180;
    return {std::sin(a), std::cos(a)};
}

// A well-mixed 32-bit hash of a few integers.
inline uint32_t hash(uint32_t a, uint32_t b = 0, uint32_t c = 0) {
    uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u ^ (c + 0x165667B1u) * 0xC2B2AE3Du;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return h;
}

// 0..1 from the hash.
inline double unit(uint32_t a, uint32_t b = 0, uint32_t c = 0) {
    return (hash(a, b, c) & 0xFFFFFF) / double(0x1000000);
}

inline double smoothstep(double edge0, double edge1, double x) {
    const double t = std::fmin(std::fmax((x - edge0) / (edge1 - edge0), 0.0), 1.0);
    return t * t * (3 - 2 * t);
}

// Smooth value noise in about -1..1 with features `cell` metres across.
inline double valueNoise(double x, double z, double cell, uint32_t seed) {
    const double fx = x / cell, fz = z / cell;
    const double ix = std::floor(fx), iz = std::floor(fz);
    const double tx = smoothstep(0, 1, fx - ix), tz = smoothstep(0, 1, fz - iz);
    auto corner = [&](double cx, double cz) {
        return unit(static_cast<uint32_t>(static_cast<int32_t>(cx)),
                    static_cast<uint32_t>(static_cast<int32_t>(cz)), seed) *
                   2 -
               1;
    };
    const double a = corner(ix, iz), b = corner(ix + 1, iz), c = corner(ix, iz + 1),
                 d = corner(ix + 1, iz + 1);
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * tz;
}

} // namespace mapgen
