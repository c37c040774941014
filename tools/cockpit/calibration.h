#pragma once
// The dials' calibration, shared by the tick pictures and the settings written into the scene so
// that every needle points at the tick of its value. Angles are widget z rotations in degrees
// (positive counter-clockwise); `clockwiseFromTop` turns one into the direction of a tick.

#include <array>
#include <cmath>

namespace tools::cockpit {

// A piecewise-linear table from values to needle angles.
template <size_t N> struct Calibration {
    std::array<double, N> values;
    std::array<double, N> angles;

    double angleAt(double v) const {
        if (v <= values[0]) return angles[0];
        for (size_t k = 0; k + 1 < N; ++k)
            if (v <= values[k + 1])
                return angles[k] +
                       (v - values[k]) / (values[k + 1] - values[k]) * (angles[k + 1] - angles[k]);
        return angles[N - 1];
    }
};

// Airspeed: 0 at the top, clockwise, the low speeds compressed.
inline constexpr Calibration<11> Airspeed{{0, 20, 40, 60, 80, 100, 120, 140, 160, 180, 200},
                                          {0, -18, -42, -72, -102, -132, -162, -192, -222, -252, -282}};

// Vertical speed: the needle at rest points at 9 o'clock; the table is the magnitude of the turn
// (climbs turn it clockwise, descents counter-clockwise), so ±6000 ft/min sit either side of 3.
inline constexpr Calibration<6> VerticalSpeed{{0, 500, 1000, 2000, 4000, 6000}, {0, 30, 55, 95, 140, 170}};

// Rotor speed, in the frame of the dial's mirrored needle layer (see the rotor dial in
// cockpit_scene.cpp): 0 % at -360, 110 % at -60, which reads clockwise from the top on screen.
inline constexpr Calibration<4> RotorSpeed{{0, 50, 100, 110}, {-360, -250, -120, -60}};

// Altimeter: one turn of the long needle per 1000 ft.
inline constexpr double AltimeterPer100Feet = -36;

// The clockwise angle from the top (degrees) at which a needle turned by `z` points, for a needle
// that points up at z = 0 (or to 9 o'clock, with `restAt` = 270).
inline double clockwiseFromTop(double z, double restAt = 0) {
    return restAt - z;
}

} // namespace tools::cockpit
