#pragma once
// The ground of the "Helicopter" scene, as a function: a valley running north through the
// middle, hills on both sides, a flat patch for the helipad on the valley floor, and a lake in
// the south whose water stands at height 0. Shared by the generator of the height map and of
// the scene (waypoint heights, the pad's place).

#include <algorithm>
#include <cmath>

namespace tools::island {

constexpr int Resolution = 513;  // samples per side
constexpr double Side = 6144;    // metres, east-west and north-south, centred on the origin
constexpr double Top = 600;      // metres of the height map's full scale
constexpr double PadFloor = 40;  // the valley floor at the pad, metres
constexpr double PadRadius = 80; // flat around the pad
constexpr double LakeZ = -1900;

// The valley's axis winds a little: its x at a given z.
inline double valleyX(double z) {
    return 300 * std::sin(z / 1100);
}
inline const double LakeX = valleyX(LakeZ);

inline double bump(double dx, double dz, double radius) {
    return std::exp(-(dx * dx + dz * dz) / (radius * radius));
}

// Ground height in metres at world (x, z).
inline double height(double x, double z) {
    const double across = x - valleyX(z);
    const double away = 1 - std::exp(-(across * across) / (450.0 * 450.0)); // 0 on the valley's axis
    const double floor = PadFloor + 0.004 * z;                              // rising gently to the north
    const double hills = 170 * away + 260 * bump(x - 1600, z - 2000, 700) +
                         180 * bump(x + 1900, z + 500, 650) + 140 * bump(x - 2100, z + 1500, 520) +
                         90 * bump(x + 1200, z - 2300, 500);
    const double ripple = (14 * std::sin(x / 230) * std::cos(z / 310) + 7 * std::sin((x + z) / 170)) * away;
    double h = floor + hills + ripple;
    h -= 95 * bump(x - LakeX, z - LakeZ, 420); // the lake's basin; below 0 is water at 0
    const double r = std::sqrt(x * x + z * z);
    if (r < 2 * PadRadius) { // the pad's patch, blended into the valley
        const double t = std::clamp((r - PadRadius) / PadRadius, 0.0, 1.0);
        h = PadFloor + (h - PadFloor) * t * t * (3 - 2 * t);
    }
    return std::clamp(h, 0.0, Top);
}

// World position of height-map sample (column, row); row 0 is the south edge.
inline double sampleX(int column) {
    return -Side / 2 + Side * column / (Resolution - 1);
}
inline double sampleZ(int row) {
    return -Side / 2 + Side * row / (Resolution - 1);
}

} // namespace tools::island
