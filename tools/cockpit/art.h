#pragma once
// The cockpit's pictures: white shapes on transparent squares that widgets tint (a disc, a range
// ring, arrowheads, the waypoint symbol), the tick marks of the dials placed by the calibration
// tables, and the rotor dial's black face. Each is sampled 4 × 4 per pixel from exact shapes, so
// the files come out the same on every machine. The large ones are made at the size they are
// shown, since drawing a picture scaled or turned costs many times drawing it as it is.

#include <cstdint>
#include <string>
#include <vector>

namespace tools::cockpit {

struct Picture {
    std::string file;           // under the scenes folder
    int size = 0;               // pixels a side
    std::vector<uint8_t> alpha; // coverage, top row first
    uint8_t grey = 255;         // the colour of every pixel: white, or black for a face
};

std::vector<Picture> pictures();

// Where each picture goes, for the scene to name.
inline constexpr const char* Disc = "pictures/cockpit/disc.png";
inline constexpr const char* RangeRing = "pictures/cockpit/range-ring.png"; // 120 pixels
inline constexpr const char* RotorFace = "pictures/cockpit/rotor-face.png";
inline constexpr const char* Arrowhead = "pictures/cockpit/arrowhead.png";          // pointing up
inline constexpr const char* ArrowheadDown = "pictures/cockpit/arrowhead-down.png"; // drawn unturned
inline constexpr const char* WaypointSymbol = "pictures/cockpit/waypoint.png";
inline constexpr const char* AirspeedTicks = "pictures/cockpit/airspeed-ticks.png";
inline constexpr const char* VerticalSpeedTicks = "pictures/cockpit/vertical-speed-ticks.png";
inline constexpr const char* RotorTicks = "pictures/cockpit/rotor-ticks.png";
inline constexpr const char* AltimeterTicks = "pictures/cockpit/altimeter-ticks.png";

// The rotor dial's arcs show between these radii: its face covers the rest.
inline constexpr double RotorArcInner = 85, RotorArcOuter = 106;

} // namespace tools::cockpit
