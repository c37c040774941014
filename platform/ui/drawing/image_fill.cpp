/*
 * Turns a fill method, origin, direction and amount into a polygon. Horizontal and Vertical give a
 * four-cornered strip; the radial methods choose a centre, a start angle and a signed sweep, and
 * pie() makes a fan of points from them.
 */
#include "ui/drawing/image_fill.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float pi = 3.14159265358979f;

// A pie from `centre`: from angle `start` (radians, counter-clockwise from +x) through `sweep`
// (negative: clockwise), its arc far enough out to cover the rectangle.
void pie(Vector2 centre, float start, float sweep, float radius, std::vector<Vector2>& points) {
    points.assign(1, centre);
    // One step for each 5 degrees or part of it, about 18 for a quarter turn. The minimum of 2
    // also keeps a zero sweep from dividing by zero below.
    const int steps = std::max(2, static_cast<int>(std::ceil(std::abs(sweep) / (pi / 36))));
    for (int i = 0; i <= steps; ++i) {
        const float a = start + sweep * static_cast<float>(i) / static_cast<float>(steps);
        points.push_back({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)});
    }
}
} // namespace

void fillArea(const Rect& r, Image::FillMethod method, int origin, bool clockwise, float amount,
              std::vector<Vector2>& out) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    // % keeps the sign of a negative origin, so 4 is added before the second %: -1 becomes 3, 5
    // becomes 1, and the tables below are indexed 0 to 3.
    origin = ((origin % 4) + 4) % 4;
    // No point of the rectangle lies further than about 1.42 times its longer side from a corner,
    // so the arc's chords still pass outside it.
    const float radius = 2 * std::max(r.width, r.height) + 1;
    switch (method) {
    case Image::FillMethod::Horizontal: {
        const float w = r.width * amount;
        const float x = origin % 2 == 0 ? r.x : r.xMax() - w;
        return out.assign({{x, r.y}, {x + w, r.y}, {x + w, r.yMax()}, {x, r.yMax()}});
    }
    case Image::FillMethod::Vertical: {
        const float h = r.height * amount;
        const float y = origin % 2 == 0 ? r.y : r.yMax() - h;
        return out.assign({{r.x, y}, {r.xMax(), y}, {r.xMax(), y + h}, {r.x, y + h}});
    }
    case Image::FillMethod::Radial90: {
        // Corners in origin order, with the quarter of directions that points into the rectangle.
        const Vector2 corners[] = {{r.x, r.y}, {r.x, r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.y}};
        const float lowest[] = {0, -pi / 2, pi, pi / 2};
        const float low = lowest[origin], sweep = pi / 2 * amount;
        // Clockwise starts at the quarter's upper end and sweeps back: from the bottom left at
        // amount 0.5, from 90 down to 45 degrees.
        return clockwise ? pie(corners[origin], low + pi / 2, -sweep, radius, out)
                         : pie(corners[origin], low, sweep, radius, out);
    }
    case Image::FillMethod::Radial180: {
        const Vector2 middles[] = {
            {r.center().x, r.y}, {r.x, r.center().y}, {r.center().x, r.yMax()}, {r.xMax(), r.center().y}};
        const float outward[] = {-pi / 2, pi, pi / 2, 0}; // the edge's outward direction
        const float sweep = pi * amount;
        return clockwise ? pie(middles[origin], outward[origin] - pi / 2, -sweep, radius, out)
                         : pie(middles[origin], outward[origin] + pi / 2, sweep, radius, out);
    }
    case Image::FillMethod::Radial360: {
        const float starts[] = {-pi / 2, 0, pi / 2, pi};
        // Beyond amount 0.5 the sweep passes 180 degrees and the polygon is concave at the centre.
        const float sweep = 2 * pi * amount;
        return pie(r.center(), starts[origin], clockwise ? -sweep : sweep, radius, out);
    }
    }
    out.clear();
}

} // namespace engine
