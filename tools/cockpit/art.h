#pragma once
// The cockpit's pictures: white shapes on transparent squares that widgets tint (discs, rings,
// arrowheads, the waypoint symbol) and the tick marks of the compass card and the dials, placed
// by the calibration tables. Each is sampled 4 × 4 per pixel from exact shapes, so the files
// come out the same on every machine.

#include <cstdint>
#include <string>
#include <vector>

namespace tools::cockpit {

struct Picture {
    std::string file;           // under the scenes folder
    int size = 0;               // pixels a side
    std::vector<uint8_t> alpha; // coverage, top row first
};

std::vector<Picture> pictures();

// Where each picture goes, for the scene to name.
inline constexpr const char* Disc = "pictures/cockpit/disc.png";
inline constexpr const char* Ring = "pictures/cockpit/ring.png";
inline constexpr const char* Band = "pictures/cockpit/band.png";
inline constexpr const char* Arrowhead = "pictures/cockpit/arrowhead.png";
inline constexpr const char* WaypointSymbol = "pictures/cockpit/waypoint.png";
inline constexpr const char* CompassTicks = "pictures/cockpit/compass-ticks.png";
inline constexpr const char* AirspeedTicks = "pictures/cockpit/airspeed-ticks.png";
inline constexpr const char* VerticalSpeedTicks = "pictures/cockpit/vertical-speed-ticks.png";
inline constexpr const char* RotorTicks = "pictures/cockpit/rotor-ticks.png";
inline constexpr const char* AltimeterTicks = "pictures/cockpit/altimeter-ticks.png";

// The band picture's inner radius as a fraction of its outer one.
inline constexpr double BandInner = 0.8;

} // namespace tools::cockpit
