#pragma once
// The cockpit's three displays. Each element of a display is a canvas drawn by its own camera
// into a surface of its own (256 × 256); a display is a panel that stacks those surfaces, shown
// on the screen and written by `vornhollow fly --displays`.

#include "tools/cockpit/widgets.h"

#include <cmath>
#include <string>
#include <vector>

namespace tools::cockpit {

struct Display {
    std::vector<Json> elements; // in the order the round robin draws them
    Json panel;                 // a nested canvas of its own size
};

Display primaryFlightDisplay();
Display dialPage();
Display navigationDisplay();

// The element's canvas, drawn by a camera (its first child, id `name` + "Camera") that sees no
// mesh and clears the surface to black, or to nothing for an element laid over others.
Json element(const std::string& name, const std::string& surface, bool transparent);
// The element's display class with its camera.
Json behaviour(const std::string& type, const std::string& name, Json fields);
// The rose's heading box: 52 × 24 units this far above the rose's centre.
inline constexpr double HeadingBoxY = 111;
// The rose is shown down to this line below its centre, which a bar across marks: every display
// that shows it cuts it there, cleanly, rather than at its own edge.
inline constexpr double RoseFloorY = -16;

inline std::string surfaceOf(const std::string& name) {
    return "Mfd." + name;
}

// Digit drums: a window at (x, y) of its parent with a strip of labels `pitch` apart, the first
// label in the window at rest; `id` names the strip the element moves. The window, clipping the
// strip, is a label's height with a little room: less than the pitch, so that between two
// labels it shows parts of both with black between.
inline double drumWindowHeight(double pitch) {
    return std::round(pitch * 0.72);
}
Json drum(const std::string& name, const std::string& id, double x, double y, double width, double pitch,
          const std::vector<std::string>& labels);

// A needle on a spoke about the centre: the spoke (id) turns, the bar points up from the centre.
Json needle(const std::string& name, const std::string& id, double length, double width, Json colour,
            const std::string& barId = "");

// A label placed `radius` from the centre in the direction `degrees` clockwise from the top.
Json dialLabel(const std::string& content, double degrees, double radius, TextStyle style, Json colour);

} // namespace tools::cockpit
