// The dial page: airspeed, rotor speed and altimeter above vertical speed, radio altimeter and
// fuel. Every dial is black with white ticks; drums roll behind windows that clip them.
#include "tools/cockpit/art.h"
#include "tools/cockpit/calibration.h"
#include "tools/cockpit/displays.h"

#include <string>
#include <vector>

namespace tools::cockpit {

namespace {

constexpr double DrumPitch = 28; // widget units between drum labels: the travel per digit
constexpr double DrumsAt = -50;  // height of the drum windows on the dials

// The closing 0 repeats the first, so a strip moved up from 9 shows a 0 coming in below it, and at
// ten pitches it looks the same as at rest.
std::vector<std::string> digits() {
    std::vector<std::string> d;
    for (int k = 0; k <= 10; ++k) d.push_back(std::to_string(k % 10));
    return d;
}

// The frame about a row of drums `width` wide, its bars just outside their windows.
void drumFrame(Json& e, double x, double width) {
    // At a pitch of 28 the windows are 20 high (28 × 0.72, rounded), so the frame is 24: two units
    // to spare on each side for bars 1.5 thick.
    add(e, frame("Window", x, DrumsAt, width + 4, drumWindowHeight(DrumPitch) + 4, 1.5, grey()));
}

void caption(Json& e, const std::string& content, double y = 38) {
    add(e, text("Caption", 0, y, 120, 16, content, grey(), {12, "DejaVu Sans Condensed", "Bold"}));
}

Json hub() {
    return image("Hub", 0, 0, 16, 16, grey(), Disc);
}

TextStyle labelStyle() {
    return {19, "DejaVu Sans Condensed", "Bold"};
}

// Builds the dial from back to front: drums and ticks first, then the needle, and the hub last to
// cover the needle's root. The ids given to the drums and the needle must match the `idRef` names
// in the fields.
Json airspeed() {
    Json e = element("Airspeed", surfaceOf("Airspeed"), false);
    // The table's values become the keys, `rotationAt0` to `rotationAt200`. The cast to int
    // matters, since `std::to_string` of a double would give `rotationAt20.000000`.
    Json fields{{"needle", idRef("airspeedNeedle")}};
    for (size_t k = 0; k < Airspeed.values.size(); ++k)
        fields["rotationAt" + std::to_string(static_cast<int>(Airspeed.values[k]))] = Airspeed.angles[k];
    fields["rollingOnes"] = idRef("airspeedOnes");
    fields["translationPer1Kts"] = DrumPitch;
    fields["rollingTens"] = idRef("airspeedTens");
    fields["translationPer10Kts"] = DrumPitch;
    fields["rollingHundreds"] = idRef("airspeedHundreds");
    fields["translationPer100Kts"] = DrumPitch;
    component(e, behaviour("SpeedDialBehavior", "Airspeed", fields));
    add(e, drum("Hundreds", "airspeedHundreds", -17, DrumsAt, 16, DrumPitch, digits()));
    add(e, drum("Tens", "airspeedTens", 0, DrumsAt, 16, DrumPitch, digits()));
    add(e, drum("Ones", "airspeedOnes", 17, DrumsAt, 16, DrumPitch, digits()));
    // The three windows, 16 wide and centred at -17, 0 and 17, reach from -25 to 25, hence 50.
    // Moving a drum means changing this width too.
    drumFrame(e, 0, 50);
    add(e, image("Ticks", 0, 0, 256, 256, white(), AirspeedTicks));
    // Labels take their place from the same table as the needle: 120 kt has the angle -162, which
    // `clockwiseFromTop` turns into 162 degrees clockwise.
    for (int v = 0; v <= 200; v += 40)
        add(e,
            dialLabel(std::to_string(v), clockwiseFromTop(Airspeed.angleAt(v)), 78, labelStyle(), white()));
    caption(e, "AIRSPEED KT");
    add(e, needle("Needle", "airspeedNeedle", 96, 5, white()));
    add(e, hub());
    return e;
}

// The rotor needle and its arcs turn in layers mirrored left to right, so that the rotor speed
// reads clockwise while the arcs, laid from the needle toward -360, fill back to 0 %.
Json rotor() {
    // Five arcs of 60 degrees make 300, exactly the span of the `RotorSpeed` table from -360 to
    // -60. A change to the table's ends or to either constant has to keep that product.
    constexpr int ArcCount = 5;
    constexpr double ArcWidth = 60;
    Json e = element("Rotor", surfaceOf("Rotor"), false);
    Json arcs = Json::array(), images = Json::array();
    for (int i = 0; i < ArcCount; ++i) {
        arcs.push_back(idRef("rotorArc" + std::to_string(i)));
        images.push_back(idRef("rotorArc" + std::to_string(i)));
    }
    // The boundaries are speeds turned into angles of the mirrored layer: 107 % gives -78, 104 %
    // gives -96, 96 % gives -130.4 and 90 % gives -146. The `lower` keys therefore hold the higher
    // speeds, whose angles are nearer to zero.
    component(e, behaviour("RotorSpeedBeavior", "Rotor",
                           {{"needle", idRef("rotorNeedle")},
                            {"needleImages", Json::array({idRef("rotorNeedleBar")})},
                            {"arcs", arcs},
                            {"arcImages", images},
                            {"arcAngularWidth", ArcWidth},
                            {"lowerRedAngleBoundary", RotorSpeed.angleAt(107)},
                            {"upperRedAngleBoundary", RotorSpeed.angleAt(90)},
                            {"lowerYellowAngleBoundary", RotorSpeed.angleAt(104)},
                            {"upperYellowAngleBoundary", RotorSpeed.angleAt(96)},
                            {"rotationAt0", RotorSpeed.angles[0]},
                            {"rotationAt50", RotorSpeed.angles[1]},
                            {"rotationAt100", RotorSpeed.angles[2]},
                            {"rotationAt110", RotorSpeed.angles[3]},
                            {"readout", idRef("rotorReadout")}}));
    Json arcLayer = widget("Arcs", 0, 0, 256, 256);
    arcLayer["scale"] = Json::array({-1, 1, 1});
    for (int i = 0; i < ArcCount; ++i) {
        Json arc =
            image("Arc " + std::to_string(i), 0, 0, 2 * RotorArcOuter, 2 * RotorArcOuter, rgba(0, 1, 0));
        // The fill settings go into the second component, the picture, because `image` puts the
        // layout first. The fill of 60 / 360 makes each arc a sixth of the disc, and no turn is
        // set here, so all five start on top of one another.
        arc["components"][1]["imageType"] = "Filled";
        arc["components"][1]["fillMethod"] = "Radial360";
        arc["components"][1]["fillOrigin"] = 2;
        arc["components"][1]["fillClockwise"] = true;
        arc["components"][1]["fillAmount"] = ArcWidth / 360;
        add(arcLayer, withId(std::move(arc), "rotorArc" + std::to_string(i)));
    }
    add(e, std::move(arcLayer));
    // The arcs are solid sectors: the face leaves only their outer band, and none beyond 110 %.
    add(e, image("Face", 0, 0, 256, 256, white(), RotorFace));

    // The ticks come after the face, which would otherwise cover them.
    add(e, image("Ticks", 0, 0, 256, 256, white(), RotorTicks));
    // The labels stand inside the arcs' band, the readout above the 75 % label.
    for (int v : {0, 25, 50, 75, 100, 110})
        add(e, dialLabel(std::to_string(v), RotorSpeed.angleAt(v), 68, labelStyle(), white()));
    caption(e, "ROTOR %");
    // The 75 % label sits at -185 degrees, about 67.7 below the centre, and with a height of 24.7
    // its top is near -55.4. The readout box ends at -54, so it has little more than one unit to
    // move down.
    constexpr double ReadoutAt = -40;
    add(e, box("Readout box", 0, ReadoutAt, 62, 28, 1.5, grey()));
    add(e,
        withId(text("Readout", 0, ReadoutAt, 62, 28, "0", white(), {20, DigitFont, "Bold"}), "rotorReadout"));
    // The needle needs a mirrored layer of its own: the arcs' layer lies under the face, while the
    // needle has to be drawn over it. Both layers use the same scale, so one table of angles
    // serves both.
    Json pointer = widget("Pointer", 0, 0, 256, 256);
    pointer["scale"] = Json::array({-1, 1, 1});
    add(pointer, needle("Needle", "rotorNeedle", 96, 5, rgba(0, 1, 0), "rotorNeedleBar"));
    add(e, std::move(pointer));
    add(e, hub());
    return e;
}

// Shows the altitude twice, with two needles and with three drums, all moved by one behaviour. The
// travel of each drum per step is `DrumPitch`, the distance between its labels.
Json altimeter() {
    Json e = element("Altimeter", surfaceOf("Altimeter"), false);
    component(e, behaviour("AltitudeDialBehavior", "Altimeter",
                           {{"needle100", idRef("altimeterHundreds")},
                            {"needle1000", idRef("altimeterThousands")},
                            {"rotationAtZero", 0},
                            {"rotationPer100Feet", AltimeterPer100Feet},
                            {"rollingTens", idRef("altimeterTensDrum")},
                            {"translationPer20Feet", DrumPitch},
                            {"rollingHundreds", idRef("altimeterHundredsDrum")},
                            {"translationPer100Feet", DrumPitch},
                            {"rollingTousands", idRef("altimeterThousandsDrum")},
                            {"translationPer1000Feet", DrumPitch},
                            {"minAlt", 0},
                            {"maxAlt", 99999}}));
    add(e, drum("Thousands", "altimeterThousandsDrum", -23, DrumsAt, 16, DrumPitch, digits()));
    add(e, drum("Hundreds", "altimeterHundredsDrum", -6, DrumsAt, 16, DrumPitch, digits()));
    // This drum steps by 20 ft, so five steps make a hundred and the second 00 closes the loop. A
    // reading of 60 lies three labels down, 84 units of travel.
    add(e,
        drum("Tens", "altimeterTensDrum", 17, DrumsAt, 28, DrumPitch, {"00", "20", "40", "60", "80", "00"}));
    drumFrame(e, 0, 62);
    add(e, image("Ticks", 0, 0, 256, 256, white(), AltimeterTicks));
    // Each digit stands for hundreds of feet on the long needle: 3 is at -108, so 108 degrees
    // clockwise from the top.
    for (int v = 0; v < 10; ++v)
        add(e, dialLabel(std::to_string(v), clockwiseFromTop(AltimeterPer100Feet * v), 82, labelStyle(),
                         white()));
    caption(e, "ALT FT");
    // The short, broad needle is added first so that the long, thin one passes over it and stays
    // readable when they line up.
    add(e, needle("Thousands needle", "altimeterThousands", 58, 10, white()));
    add(e, needle("Hundreds needle", "altimeterHundreds", 100, 5, white()));
    add(e, hub());
    return e;
}

// The fields carry only the magnitudes of the turn, from `rotationAt0` to `rotationAt6000`; the
// direction for a climb or a descent is not part of the table.
Json verticalSpeed() {
    Json e = element("VerticalSpeed", surfaceOf("VerticalSpeed"), false);
    Json fields{{"needle", idRef("verticalSpeedNeedle")}};
    for (size_t k = 0; k < VerticalSpeed.values.size(); ++k)
        fields["rotationAt" + std::to_string(static_cast<int>(VerticalSpeed.values[k]))] =
            VerticalSpeed.angles[k];
    fields["readout"] = idRef("verticalSpeedReadout");
    component(e, behaviour("VertSpeedBehavior", "VerticalSpeed", fields));
    add(e, image("Ticks", 0, 0, 256, 256, white(), VerticalSpeedTicks));
    const std::vector<std::pair<int, std::string>> labels{
        {500, ".5"}, {1000, "1"}, {2000, "2"}, {4000, "4"}, {6000, "6"}};
    // Zero is placed apart from the loop below, which would draw it twice at 270. There each value
    // gets a climb and a descent label: 2000 ft/min turns 95 degrees, giving 365 (5 past the top)
    // and 175 (near the bottom).
    add(e, dialLabel("0", 270, 80, labelStyle(), white()));
    for (const auto& [v, label] : labels)
        for (int sign : {1, -1})
            add(e, dialLabel(label, clockwiseFromTop(-sign * VerticalSpeed.angleAt(v), 270), 80, labelStyle(),
                             white()));
    // The captions right of the hub, inside the labels at 3 o'clock: the needle sweeps the left
    // half in ordinary flight and reaches them only beyond about 3000 ft/min either way.
    add(e, text("Up", -44, 18, 40, 16, "UP", grey(), {12}));
    add(e, text("Down", -44, -18, 40, 16, "DN", grey(), {12}));
    add(e, text("Caption", 41, 6, 62, 12, "VERT SPEED", grey(), {9}));
    add(e, text("Unit", 41, -6, 62, 12, "1000 FT/MIN", grey(), {9}));
    add(e, box("Readout box", 0, -44, 70, 26, 1.5, grey()));
    add(e, withId(text("Readout", 0, -44, 70, 26, "0", white(), {17, DigitFont, "Bold"}),
                  "verticalSpeedReadout"));
    // At rest the needle points at 0, to 9 o'clock.
    Json spoke = withId(widget("Needle", 0, 0, 1, 1), "verticalSpeedNeedle");
    // `needle` would lay the bar upward, so this one is built by hand: 96 long and centred at -48,
    // it reaches from the hub to the left. Rotation 0 then means 9 o'clock, in line with the 270
    // used for the labels.
    add(spoke, image("Bar", -48, 0, 96, 5, white()));
    add(e, std::move(spoke));
    add(e, hub());
    return e;
}

Json radioAltimeter() {
    Json e = element("RadioAltimeter", surfaceOf("RadioAltimeter"), false);
    component(e, behaviour("RadioAltimeterBehavior", "RadioAltimeter",
                           {{"RadAltObject", idRef("radAltReading")},
                            {"readout", idRef("radAltReadout")},
                            {"damping", 0.1}}));
    add(e, text("Caption", 0, 62, 160, 22, "RAD ALT", grey(), {18}));
    add(e, box("Frame", 0, 0, 196, 76, 2, grey()));
    // The number and its unit share one parent, which the behaviour gets as `RadAltObject`. The
    // caption and frame stay outside it, so what is done to the reading as a whole leaves them
    // alone.
    Json reading = withId(widget("Reading", 0, 0, 196, 76), "radAltReading");
    add(reading,
        withId(text("Readout", -14, 0, 140, 60, "0", white(), {44, DigitFont, "Bold", "MiddleRight"}),
               "radAltReadout"));
    add(reading, text("Unit", 74, -12, 36, 20, "FT", grey(), {16}));
    add(e, std::move(reading));
    return e;
}

// The gauge is a full-height green tape that slides down behind a black shutter instead of being
// resized. At -85, half of its travel, it covers -170 to 0 and only the part from -85 to 0 shows,
// the lower half of the window.
Json fuel() {
    constexpr double Width = 44, Height = 170, X = -40;
    Json e = element("Fuel", surfaceOf("Fuel"), false);
    Json tape = withId(image("Tape", X, 0, Width, Height, rgba(0, 1, 0)), "fuelTape");
    // Unlike on the other dials, the behaviour sits on the moving part itself and not on the
    // element's canvas.
    component(tape, behaviour("FuelBehavior", "Fuel",
                              {{"tapeImage", idRef("fuelTape")},
                               {"positionAtZero", -Height},
                               {"positionAtHundred", 0},
                               {"readout", idRef("fuelReadout")}}));
    add(e, std::move(tape));
    // The shutter spans -130 to -85, from the window's lower edge to just past the surface's
    // bottom at -128. It must come after the tape to hide it and before the frame, whose lower bar
    // it would otherwise cover.
    add(e, image("Shutter", X, -(Height / 2 + 128) / 2 - 1, Width + 4, 128 - Height / 2 + 2, black()));
    add(e, frame("Window", X, 0, Width + 4, Height + 4, 2, grey()));
    const std::vector<std::pair<double, std::string>> marks{
        {0, "E"}, {0.25, ""}, {0.5, "1/2"}, {0.75, ""}, {1, "F"}};
    // Heights run from -85 for E to 85 for F, so the quarter mark is at -42.5. The quarters have
    // an empty label and get a mark alone.
    for (const auto& [fraction, label] : marks) {
        const double y = -Height / 2 + fraction * Height;
        add(e, image("Mark " + std::to_string(fraction), X - Width / 2 - 8, y, 10, 2, white()));
        if (!label.empty())
            add(e, text("Label " + label, X - Width / 2 - 30, y, 32, 18, label, white(), {14}));
    }
    add(e, text("Caption", 0, 106, 120, 18, "FUEL", grey(), {14}));
    add(e, withId(text("Readout", 44, 10, 90, 30, "0", white(), {26, DigitFont, "Bold", "MiddleRight"}),
                  "fuelReadout"));
    add(e, text("Unit", 44, -16, 90, 18, "LB", grey(), {14, "DejaVu Sans Condensed", "Bold", "MiddleRight"}));
    return e;
}

} // namespace

// Returns the six elements, each drawn into its own surface, and the panel that lays those
// surfaces out in two rows of three.
Display dialPage() {
    Display d;
    d.elements = {airspeed(), rotor(), altimeter(), verticalSpeed(), radioAltimeter(), fuel()};
    // The height of 512 is repeated in main.cpp, where the panel is scaled by 180 / 512 to fit the
    // screen; the two have to change together.
    Json panel = widget("DialPage", 0, 0, 768, 512);
    component(panel, {{"type", "Canvas"}});
    add(panel, image("Glass", 0, 0, 768, 512, black()));
    // These names must equal those the elements were built with, as `surfaceOf` derives the
    // surface from them. Each cell is as large as its surface: index 4 falls in the middle column
    // of the lower row, at (0, -128).
    const char* names[6] = {"Airspeed", "Rotor", "Altimeter", "VerticalSpeed", "RadioAltimeter", "Fuel"};
    for (int i = 0; i < 6; ++i)
        add(panel,
            rawImage(names[i], -256.0 + 256 * (i % 3), i < 3 ? 128 : -128, 256, 256, surfaceOf(names[i])));
    // The rules lie on the borders between cells, stop 14 units short of the panel's edges, and
    // come last so that the opaque surfaces do not cover them.
    add(panel, image("Row rule", 0, 0, 740, 1, rgba(0.3, 0.32, 0.34)));
    for (int column : {-1, 1})
        add(panel, image("Column rule", column * 128.0, 0, 1, 484, rgba(0.3, 0.32, 0.34)));
    d.panel = std::move(panel);
    return d;
}

} // namespace tools::cockpit
