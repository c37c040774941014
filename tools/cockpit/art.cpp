#include "tools/cockpit/art.h"

#include "tools/cockpit/calibration.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tools::cockpit {

namespace {

// A tick: a bar along the direction `degrees` clockwise from the top, from radius r1 to r2,
// `width` wide.
struct Tick {
    double degrees, r1, r2, width;
};

struct PlacedTick {
    double sin, cos, r1, r2, halfWidth;
    explicit PlacedTick(const Tick& t)
        : sin(std::sin(t.degrees * std::numbers::pi / 180)),
          cos(std::cos(t.degrees * std::numbers::pi / 180)), r1(t.r1), r2(t.r2), halfWidth(t.width / 2) {}
    bool contains(double x, double y) const {
        const double along = x * sin + y * cos;
        return along >= r1 && along <= r2 && std::fabs(x * cos - y * sin) <= halfWidth;
    }
};

// Samples `inside` (x right, y up, in pixels from the picture's centre) 4 × 4 per pixel.
template <class F> Picture sample(const char* file, int size, F inside) {
    Picture p{file, size, std::vector<uint8_t>(static_cast<size_t>(size) * static_cast<size_t>(size))};
    const double half = size / 2.0;
    for (int row = 0; row < size; ++row)
        for (int column = 0; column < size; ++column) {
            int hits = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx) {
                    const double x = column + (sx + 0.5) / 4 - half;
                    const double y = half - (row + (sy + 0.5) / 4);
                    hits += inside(x, y) ? 1 : 0;
                }
            p.alpha[static_cast<size_t>(row) * static_cast<size_t>(size) + static_cast<size_t>(column)] =
                static_cast<uint8_t>((hits * 255 + 8) / 16);
        }
    return p;
}

// Ticks inside a thin rim.
Picture ticks(const char* file, const std::vector<Tick>& list, double rimInner, double rimOuter) {
    std::vector<PlacedTick> placed(list.begin(), list.end());
    double nearest = rimInner;
    for (const Tick& t : list) nearest = std::min(nearest, t.r1);
    return sample(file, 256, [&](double x, double y) {
        const double r = std::hypot(x, y);
        if (r >= rimInner && r <= rimOuter) return true;
        if (r < nearest || r > rimOuter + 2) return false;
        return std::any_of(placed.begin(), placed.end(),
                           [&](const PlacedTick& t) { return t.contains(x, y); });
    });
}

Picture airspeedTicks() {
    std::vector<Tick> list;
    for (int v = 0; v <= 200; v += 10) {
        const bool major = v % 20 == 0;
        list.push_back({clockwiseFromTop(Airspeed.angleAt(v)), major ? 98.0 : 106.0, 119, major ? 3.0 : 2.0});
    }
    return ticks(AirspeedTicks, list, 119, 121);
}

Picture verticalSpeedTicks() {
    std::vector<Tick> list;
    for (int v : {0, 500, 1000, 1500, 2000, 3000, 4000, 5000, 6000}) {
        const bool major = v == 0 || v == 500 || v == 1000 || v == 2000 || v == 4000 || v == 6000;
        for (int sign : {1, -1}) {
            if (v == 0 && sign < 0) continue;
            // A climb turns the needle clockwise (negative z) from its rest at 9 o'clock.
            list.push_back({clockwiseFromTop(-sign * VerticalSpeed.angleAt(v), 270), major ? 98.0 : 106.0,
                            119, major ? 3.0 : 2.0});
        }
    }
    return ticks(VerticalSpeedTicks, list, 119, 121);
}

Picture rotorTicks() {
    std::vector<Tick> list;
    for (int v = 0; v <= 110; v += 5) {
        const bool major = v % 50 == 0 || v == 110;
        const bool mid = v % 10 == 0;
        // The needle turns in a mirrored layer, where a z rotation of a points a degrees clockwise.
        list.push_back({RotorSpeed.angleAt(v), major ? 98.0 : mid ? 104.0 : 110.0, 119, major ? 3.0 : 2.0});
    }
    return ticks(RotorTicks, list, 119, 121);
}

Picture altimeterTicks() {
    std::vector<Tick> list;
    for (int v = 0; v < 1000; v += 20) {
        const bool major = v % 100 == 0;
        list.push_back(
            {clockwiseFromTop(AltimeterPer100Feet * v / 100), major ? 98.0 : 108.0, 119, major ? 3.0 : 2.0});
    }
    return ticks(AltimeterTicks, list, 119, 121);
}

} // namespace

std::vector<Picture> pictures() {
    std::vector<Picture> out;
    out.push_back(sample(Disc, 64, [](double x, double y) { return std::hypot(x, y) <= 31; }));
    out.push_back(sample(RangeRing, 120, [](double x, double y) {
        const double r = std::hypot(x, y);
        return r >= 58.8 && r <= 59.8;
    }));
    // Black but for the band the arcs show in, over the scale: the arcs are sectors reaching the
    // corners of their square, and those pushed against -360 lie beyond 110 %.
    Picture face = sample(RotorFace, 256, [](double x, double y) {
        const double r = std::hypot(x, y);
        const double clockwise = std::fmod(std::atan2(x, y) * 180 / std::numbers::pi + 360, 360);
        return r < RotorArcInner || r > RotorArcOuter || clockwise > 360 + RotorSpeed.angles[3];
    });
    face.grey = 0;
    out.push_back(std::move(face));
    // Pointing up: the apex at the top edge, the base along the bottom.
    out.push_back(sample(Arrowhead, 32, [](double x, double y) {
        return y >= -15 && y <= 15 && std::fabs(x) <= (15 - y) / 2;
    }));
    out.push_back(sample(ArrowheadDown, 32, [](double x, double y) {
        return y >= -15 && y <= 15 && std::fabs(x) <= (15 + y) / 2;
    }));
    // A hollow diamond with a dot: a waypoint.
    out.push_back(sample(WaypointSymbol, 32, [](double x, double y) {
        const double d = std::fabs(x) + std::fabs(y);
        return (d >= 10 && d <= 14.5) || d <= 3;
    }));
    out.push_back(airspeedTicks());
    out.push_back(verticalSpeedTicks());
    out.push_back(rotorTicks());
    out.push_back(altimeterTicks());
    return out;
}

} // namespace tools::cockpit
