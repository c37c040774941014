// The primary flight display: the attitude indicator (the pitch ladder and bank scale turned by
// the bank, the slip ball) over the compass rose (track marker, heading box, range rings).
#include "tools/cockpit/art.h"
#include "tools/cockpit/displays.h"

#include <cmath>
#include <numbers>
#include <string>

namespace tools::cockpit {

namespace {

constexpr double PixelsPerDegree = 4; // pitch ladder
constexpr double WindowWidth = 176, WindowHeight = 160;

Json sky() {
    return rgba(0.16, 0.45, 0.85);
}
Json ground() {
    return rgba(0.55, 0.36, 0.17);
}

// The pitch ladder shows in a window of the sphere clear of the bank scale: under its ticks at
// 30 and 45 degrees and inside those at 60.
constexpr double LadderWindowWidth = 108, LadderWindowHeight = 84;

Json pitchFields() {
    return {{"positionAtZero", 0},
            {"translationPer10Degrees", -10 * PixelsPerDegree},
            {"minPitch", -30},
            {"maxPitch", 30}};
}

// The attitude sphere: sky, ground and the horizon line, and the ladder (a rung every 5 degrees)
// move up and down with the pitch inside the frame that the bank turns, which also carries the
// bank scale. The ladder moves in a window that stays with the frame, so its labels never run
// under the bank scale; sky and ground, outside the window, are moved by a pitch element of their
// own, one with no camera. The pitch element's camera draws all of it; turning widgets costs
// little, where turning a picture of them would cost many times more.
Json pitchElement() {
    Json e = element("Pitch", surfaceOf("Pitch"), false);
    Json horizon = widget("Horizon", 0, 0, 256, 256);
    component(horizon, behaviour("RollBehavior", "Roll",
                                 {{"minRoll", -60},
                                  {"maxRoll", 60},
                                  {"indicator", idRef("slipBall")},
                                  {"maxSlip", 20},
                                  {"maxDeviation", 21}}));
    Json sphere = widget("Sky and ground", 0, 0, 256, 1000);
    Json moved{{"type", "PitchBehavior"}};
    const Json fields = pitchFields();
    for (const auto& [key, value] : fields.items()) moved[key] = value;
    component(sphere, std::move(moved));
    add(sphere, image("Sky", 0, 250, 256, 500, sky()));
    add(sphere, image("Ground", 0, -250, 256, 500, ground()));
    add(sphere, image("Horizon line", 0, 0, 256, 2, white()));
    add(horizon, std::move(sphere));

    Json shown = window("Ladder window", 0, 0, LadderWindowWidth, LadderWindowHeight);
    Json ladder = widget("Ladder", 0, 0, 256, 1000);
    component(ladder, behaviour("PitchBehavior", "Pitch", pitchFields()));
    for (int degrees = -35; degrees <= 35; degrees += 5) {
        if (degrees == 0) continue;
        const double y = degrees * PixelsPerDegree;
        const bool ten = degrees % 10 == 0;
        const std::string name = "Rung " + std::to_string(degrees);
        add(ladder, image(name, 0, y, ten ? 64 : 30, 2, white()));
        if (ten)
            for (int side : {-1, 1})
                add(ladder, text(name + (side < 0 ? " left" : " right"), side * 44.0, y, 28, 16,
                                 std::to_string(std::abs(degrees)), white(), {13}));
    }
    add(shown, std::move(ladder));
    add(horizon, std::move(shown));
    // The bank scale, read against the fixed index at the top: its zero tick stays over the sky.
    add(horizon, image("Bank 0", 0, 70, 10, 4, white()));
    for (int bank : {-60, -45, -30, -20, -10, 10, 20, 30, 45, 60}) {
        const double length = std::abs(bank) % 30 == 0 ? 12 : 7, r = 67 + length / 2;
        const double a = bank * std::numbers::pi / 180; // counter-clockwise from the top
        add(horizon, turned(image("Bank " + std::to_string(bank), -r * std::sin(a), r * std::cos(a), 2,
                                  length, white()),
                            bank));
    }
    add(e, std::move(horizon));
    return e;
}

// Laid over the attitude sphere and level: the bank index, the aircraft symbol and the slip ball,
// which the roll element moves.
Json rollElement() {
    Json e = element("Roll", surfaceOf("Roll"), true);
    add(e, image("Index", 0, 77, 12, 10, amber(), ArrowheadDown));
    Json aircraft = widget("Aircraft", 0, 0, 1, 1);
    add(aircraft, image("Left wing", -40, 0, 36, 5, amber()));
    add(aircraft, image("Left wing tip", -24.5, -5, 5, 12, amber()));
    add(aircraft, image("Right wing", 40, 0, 36, 5, amber()));
    add(aircraft, image("Right wing tip", 24.5, -5, 5, 12, amber()));
    add(aircraft, image("Centre", 0, 0, 6, 6, amber()));
    add(e, std::move(aircraft));

    add(e, image("Slip tube", 0, -64, 58, 14, rgba(0, 0, 0, 0.45)));
    add(e, frame("Slip frame", 0, -64, 58, 14, 1.5, white()));
    add(e, withId(image("Slip ball", 0, -64, 11, 11, white(), Disc), "slipBall"));
    return e;
}

// The heading-up compass card, the track ball, the heading box and the range rings.
Json roseElement() {
    Json e = element("Rose", surfaceOf("Rose"), true);
    component(e, behaviour("RoseBehavior", "Rose",
                           {{"rose", idRef("card")},
                            {"trackBall", idRef("track")},
                            {"readout", idRef("headingReadout")},
                            {"rotationAtZero", 0},
                            {"ranges", Json::array({idRef("rangeHalf"), idRef("rangeFull")})}}));
    // The card, the rings and the track marker turn or reach below the rose's floor: a window
    // cuts them off there.
    const double windowY = (128 + RoseFloorY) / 2;
    Json shown = window("Rose window", 0, windowY, 256, 128 - RoseFloorY);
    Json card = withId(widget("Card", 0, -windowY, 256, 256), "card");
    // A tick every 10 degrees, long every 30 under the labels: bars rather than a picture, which
    // would cost many times more to draw turned.
    for (int b = 0; b < 360; b += 10) {
        const double length = b % 30 ? 9 : 15, r = 120 - length / 2, a = b * std::numbers::pi / 180;
        add(card, turned(image("Tick " + std::to_string(b), r * std::sin(a), r * std::cos(a),
                               b % 30 ? 1.8 : 2.4, length, white()),
                         -b));
    }
    const char* names[12] = {"N", "3", "6", "E", "12", "15", "S", "21", "24", "W", "30", "33"};
    for (int i = 0; i < 12; ++i) {
        const bool cardinal = i % 3 == 0;
        const double a = 30 * i * std::numbers::pi / 180;
        add(card, turned(text(std::string("Bearing ") + names[i], 92 * std::sin(a), 92 * std::cos(a), 36, 22,
                              names[i], cardinal ? white() : grey(), {cardinal ? 17.0 : 14.0}),
                         -30.0 * i));
    }
    add(shown, std::move(card));

    add(shown, image("Half range ring", 0, -windowY, 120, 120, rgba(1, 1, 1, 0.6), RangeRing));
    // Large enough to read on the primary flight display enlarged, where the rose is shown smaller.
    add(e, withId(text("Half range", -52, 52, 40, 16, "0.5", grey(), {15, "DejaVu Sans Condensed", "Normal"}),
                  "rangeHalf"));
    add(e, withId(text("Full range", -94, 94, 40, 16, "1", grey(), {15, "DejaVu Sans Condensed", "Normal"}),
                  "rangeFull"));

    Json track = withId(widget("Track", 0, -windowY, 1, 1), "track");
    add(track, turned(image("Ball", 0, 99, 7, 7, cyan()), 45)); // a diamond: bars turn cheaply, pictures not
    add(shown, std::move(track));
    add(e, std::move(shown));
    add(e, image("Floor", 0, RoseFloorY - 0.75, 244, 1.5, grey()));

    Json symbol = widget("Helicopter", 0, 0, 1, 1);
    add(symbol, image("Body", 0, 0, 5, 16, white()));
    add(symbol, image("Rotor", 0, 3, 20, 2.5, white()));
    add(symbol, image("Tail", 0, -10, 9, 2.5, white()));
    add(e, std::move(symbol));

    add(e, image("Lubber", 0, 94, 10, 8, white(), ArrowheadDown));
    add(e, box("Heading box", 0, HeadingBoxY, 52, 24, 1.5, white()));
    add(e, withId(text("Heading", 0, HeadingBoxY, 52, 24, "360", white(), {18, DigitFont, "Bold"}),
                  "headingReadout"));
    return e;
}

} // namespace

Display primaryFlightDisplay() {
    Display d;
    d.elements = {pitchElement(), rollElement(), roseElement()};
    Json panel = widget("PrimaryFlightDisplay", 0, 0, 256, 320);
    component(panel, {{"type", "Canvas"}});
    add(panel, image("Glass", 0, 0, 256, 320, black()));
    // The attitude window of the sphere with the level symbols over it, and the top of the rose.
    const Json window = Json::array({(256 - WindowWidth) / 2 / 256, (256 - WindowHeight) / 2 / 256,
                                     WindowWidth / 256, WindowHeight / 256});
    add(panel, rawImage("Attitude", 0, 64, WindowWidth, WindowHeight, surfaceOf("Pitch"), window));
    add(panel, rawImage("Symbols", 0, 64, WindowWidth, WindowHeight, surfaceOf("Roll"), window));
    add(panel, rawImage("Rose", 0, -100, 192, 120, surfaceOf("Rose"), Json::array({0, 0.375, 1, 0.625})));
    d.panel = std::move(panel);
    return d;
}

} // namespace tools::cockpit
