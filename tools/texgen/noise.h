#pragma once
// Tileable noise for the surface pictures: every function repeats over the unit square, so a
// picture made from it meets itself without a seam when tiled. Integer hashing and plain
// arithmetic only (no sin or pow), so every machine makes the same bytes.

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace texgen {

inline uint32_t hash(int x, int y, uint32_t seed) {
    uint32_t h =
        static_cast<uint32_t>(x) * 0x8da6b343u ^ static_cast<uint32_t>(y) * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return h;
}

// 0 ≤ unit < 1 from a lattice point.
inline double unit(int x, int y, uint32_t seed) {
    return static_cast<double>(hash(x, y, seed) >> 8) / 16777216.0;
}

inline int wrap(int i, int period) {
    return ((i % period) + period) % period;
}

inline double smooth(double t) {
    return t * t * (3 - 2 * t);
}

inline double smoothstep(double a, double b, double x) {
    return smooth(std::clamp((x - a) / (b - a), 0.0, 1.0));
}

// Value noise over `cells` × `cells` lattice cells across the square (u, v in 0..1): 0..1.
inline double valueNoise(double u, double v, int cellsX, int cellsY, uint32_t seed) {
    const double x = u * cellsX, y = v * cellsY;
    const int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
    const double fx = smooth(x - ix), fy = smooth(y - iy);
    auto at = [&](int dx, int dy) { return unit(wrap(ix + dx, cellsX), wrap(iy + dy, cellsY), seed); };
    const double a = at(0, 0) + (at(1, 0) - at(0, 0)) * fx;
    const double b = at(0, 1) + (at(1, 1) - at(0, 1)) * fx;
    return a + (b - a) * fy;
}

// Octaves of value noise, each twice as fine and half as strong: 0..1.
inline double fbm(double u, double v, int cells, int octaves, uint32_t seed, int stretchX = 1) {
    double sum = 0, weight = 0, amplitude = 1;
    for (int o = 0; o < octaves; ++o) {
        sum += amplitude * valueNoise(u, v, cells * stretchX, cells, seed + static_cast<uint32_t>(o) * 7919u);
        weight += amplitude;
        amplitude *= 0.5;
        cells *= 2;
    }
    return sum / weight;
}

// Cellular noise: one point in each of `cells` × `cells` cells; the distances (in cells) to the
// nearest and the second nearest, and the nearest cell's lattice hash.
struct Cells {
    double nearest = 9, second = 9;
    uint32_t id = 0;
};

inline Cells worley(double u, double v, int cells, uint32_t seed) {
    const double x = u * cells, y = v * cells;
    const int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
    Cells c;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const int cx = ix + dx, cy = iy + dy;
            const int wx = wrap(cx, cells), wy = wrap(cy, cells);
            const double px = cx + 0.15 + 0.7 * unit(wx, wy, seed),
                         py = cy + 0.15 + 0.7 * unit(wx, wy, seed + 1);
            const double d = std::sqrt((px - x) * (px - x) + (py - y) * (py - y));
            if (d < c.nearest) {
                c.second = c.nearest;
                c.nearest = d;
                c.id = hash(wx, wy, seed + 2);
            } else if (d < c.second) {
                c.second = d;
            }
        }
    return c;
}

// A triangle wave of period 1: 0 at whole numbers, 1 halfway.
inline double triangle(double t) {
    const double f = t - std::floor(t);
    return 1 - std::abs(2 * f - 1);
}

} // namespace texgen
