// The dial instruments: needles in their calibration tables, drums, readouts and colours, a
// table of cases each, and the radio altimeter's ray and filter.
#include "cockpit/dials/altitude_dial_behavior.h"
#include "cockpit/dials/fuel_behavior.h"
#include "cockpit/dials/radio_altimeter_behavior.h"
#include "cockpit/dials/rotor_speed_beavior.h"
#include "cockpit/dials/speed_dial_behavior.h"
#include "cockpit/dials/vert_speed_behavior.h"
#include "cockpit/framework/instrument_math.h"
#include "cockpit_fixture.h"
#include "helicopter/rotor/rotor_rotator.h"

namespace cockpit_test {
namespace {

using Rotavex::HelicopterSimulation::FuelController;
using Rotavex::HelicopterSimulation::RotorRotator;
// Feet are what the instruments show and metres are what the world uses: at() divides by this, and
// the radio altimeter tests multiply by it.
constexpr float FeetPerMetre = 3.28084f;

class DialsTest : public CockpitTest {
protected:
    void SetUp() override {
        // The base set-up runs first because it registers the cockpit classes that these tests add
        // as components.
        CockpitTest::SetUp();
        heli_ = root();
        setup_ = heli_->getComponent<HelicopterSetup>();
    }
    Transform* part(const std::string& name) { return &widget(name)->transform(); }
    // The root at `feet` above the world origin.
    void at(float feet) {
        heli_->transform().setPosition({0, feet / FeetPerMetre, 0});
        // Hands the moved transform to the physics side, so that a ray cast afterwards starts from
        // the new height.
        Physics::SyncTransforms();
    }
    GameObject* heli_ = nullptr;
    HelicopterSetup* setup_ = nullptr;
};

// Only the part of the velocity along the heading counts, at 1.94384 knots per m/s. With heading 0
// and velocity {3, -5, 4}, the drift of 3 and the sink of 5 drop out and 4 m/s gives 7.775 knots.
// A negative forward part reads 0.
TEST_F(DialsTest, AirspeedIsTheForwardGroundSpeedOnANeedleCalibratedEveryTwentyKnots) {
    const struct {
        float heading;
        Vector3 velocity;
        float knots;
    } speeds[] = {{0, {0, 0, 10}, 19.4384f},
                  {90, {10, 0, 0}, 19.4384f},
                  {0, {3, -5, 4}, 4 * 1.94384f},
                  {90, {-10, 0, 0}, 0} /* backwards */,
                  {0, {10, 0, 0}, 0} /* sideways */};
    for (const auto& s : speeds)
        EXPECT_NEAR(SpeedDialBehavior::airspeed(s.velocity, s.heading), s.knots, 1e-3f) << s.heading;

    SpeedDialBehavior dial;
    const float angles[11] = {0, -10, -30, -60, -100, -150, -200, -240, -270, -300, -320};
    // Entry i is the field for 20 × i knots, so this list and the angles above must keep the same
    // order.
    float* fields[11] = {&dial.rotationAt0,   &dial.rotationAt20,  &dial.rotationAt40,  &dial.rotationAt60,
                         &dial.rotationAt80,  &dial.rotationAt100, &dial.rotationAt120, &dial.rotationAt140,
                         &dial.rotationAt160, &dial.rotationAt180, &dial.rotationAt200};
    for (int i = 0; i < 11; ++i) *fields[i] = angles[i];
    // Between two table points the angle is linear: 179 knots lies 19/20 of the way from -270 at
    // 160 to -300 at 180, which is -298.5. Above 200 the needle stays at the last entry.
    const struct {
        float knots, angle;
    } needle[] = {{0, 0},      {10, -5},    {20, -10},   {30, -20},  {179, -298.5f},
                  {180, -300}, {190, -310}, {200, -320}, {250, -320}};
    for (const auto& n : needle) EXPECT_NEAR(dial.needleAngleAt(n.knots), n.angle, 1e-3f) << n.knots;
}

// The ones drum turns continuously. The others stand on a whole digit until the last knot before
// their next step, then roll with the ones: at 99.5 the ones stand at 9.5 × 10 = 95, the tens at
// 9.5 × 20 = 190 and the hundreds at 0.5 × 30 = 15. At 15 knots the tens rest on 1 × 20.
TEST_F(DialsTest, DrumsStepPerDigitAndRollDuringItsLastPart) {
    auto* dial = element<SpeedDialBehavior>("Airspeed");
    dial->needle = part("Needle");
    dial->rollingOnes = part("Ones");
    dial->rollingTens = part("Tens");
    dial->rollingHundreds = part("Hundreds");
    dial->translationPer1Kts = 10;
    dial->translationPer10Kts = 20;
    dial->translationPer100Kts = 30;
    dial->rotationAt200 = -300;
    // An odd starting place shows that the drum's position is set outright: every case below
    // expects x and z to be 0.
    dial->rollingOnes->setLocalPosition({5, 5, 5});
    frames(1);
    // No controller exists here to bind the element, so the test does it by hand once the first
    // frame has run its start.
    dial->setHcSetup(setup_);
    const struct {
        float knots, ones, tens, hundreds;
    } cases[] = {
        {9.5f, 95, 10, 0},                          // the tens drum half way between 0 and 1
        {15, 50, 20, 0},      {99.5f, 95, 190, 15}, // tens and hundreds both rolling
        {123.4f, 34, 40, 30}, {0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        fly(heli_, 0, {0, 0, c.knots / 1.94384f});
        dial->updateRender();
        EXPECT_TRUE(near(dial->rollingOnes->localPosition(), {0, c.ones, 0}, 2e-3f)) << c.knots;
        EXPECT_TRUE(near(dial->rollingTens->localPosition(), {0, c.tens, 0}, 2e-3f)) << c.knots;
        EXPECT_TRUE(near(dial->rollingHundreds->localPosition(), {0, c.hundreds, 0}, 2e-3f)) << c.knots;
    }
    // Without the rigid body nothing moves.
    dial->rb = nullptr;
    // 30 m/s is about 58.3 knots and would put the ones drum near 83. It has to stay at 0, where
    // the last case left it.
    fly(heli_, 0, {0, 0, 30});
    dial->updateRender();
    EXPECT_TRUE(near(dial->rollingOnes->localPosition(), {0, 0, 0}, 1e-4f));
}

// The band's edge belongs to the shown values: exactly 20 passes through unchanged, 19.9 becomes
// 0.
TEST_F(DialsTest, VerticalSpeedIsZeroedWithinTwentyFeetAMinuteAndReadToTheEvenTen) {
    const struct {
        float in, shown;
    } band[] = {{20, 20}, {-20, -20}, {19.9f, 0}, {-19.9f, 0}, {0, 0}, {500, 500}};
    for (const auto& b : band) EXPECT_EQ(VertSpeedBehavior::shownFeetPerMinute(b.in), b.shown) << b.in;

    // The text is the nearest ten, and a tie goes to the even multiple: 25 is 2.5 tens and reads
    // 20, 35 is 3.5 tens and reads 40. The sign does not change this.
    const struct {
        float feetPerMinute;
        const char* text;
    } readouts[] = {{25, "20"}, {35, "40"}, {-25, "-20"}, {-35, "-40"},
                    {14, "10"}, {16, "20"}, {0, "0"},     {1234, "1230"}};
    for (const auto& r : readouts)
        EXPECT_EQ(VertSpeedBehavior::readoutText(r.feetPerMinute), r.text) << r.feetPerMinute;

    VertSpeedBehavior dial;
    dial.rotationAt500 = 30;
    dial.rotationAt1000 = 55;
    dial.rotationAt2000 = 95;
    dial.rotationAt4000 = 140;
    dial.rotationAt6000 = 170;
    // The table holds positive angles for one direction, and a climb turns the needle negative.
    // 3000 lies half way between 95 at 2000 and 140 at 4000, so it gives -117.5. Beyond 6000
    // either way the needle stays at the end.
    const struct {
        float feetPerMinute, angle;
    } needle[] = {{0, 0},          {250, -15},   {500, -30},   {-500, 30},
                  {3000, -117.5f}, {6000, -170}, {7000, -170}, {-7000, 170}};
    for (const auto& n : needle)
        EXPECT_NEAR(dial.needleAngleAt(n.feetPerMinute), n.angle, 1e-3f) << n.feetPerMinute;

    auto* vsi = element<VertSpeedBehavior>("VerticalSpeed");
    vsi->rotationAt500 = 30;
    vsi->needle = part("Needle");
    vsi->readout = widget("Readout")->addComponent<Text>();
    frames(1);
    vsi->setHcSetup(setup_);
    // 1 m/s is 196.85 ft/min, so this is about 1.27 m/s. It is half of the 500 mark, hence half of
    // its 30 degrees.
    fly(heli_, 0, {0, 250 / 196.85f, 0}); // a climb of 250 ft/min
    vsi->updateRender();
    EXPECT_EQ(vsi->readout->text, "250");
    EXPECT_NEAR(localZ(*vsi->needle), -15, 1e-2f);
}

TEST_F(DialsTest, RotorNeedleBandsAndArcs) {
    RotorSpeedBeavior dial;
    dial.rotationAt50 = -100;
    dial.rotationAt100 = -250;
    dial.rotationAt110 = -300;
    // The needle uses the size of the speed, so -100 stands where 100 does. 105 is half way from
    // -250 to -300, and 120 is held at the 110 mark.
    const struct {
        float percent, angle;
    } needle[] = {{0, 0}, {25, -50}, {50, -100}, {100, -250}, {-100, -250}, {105, -275}, {120, -300}};
    for (const auto& n : needle) EXPECT_NEAR(dial.needleAngleAt(n.percent), n.angle, 1e-3f) << n.percent;

    // The texts fit adding a half and cutting toward zero: 100 becomes 105.5 and reads 105, while
    // -100 becomes -104.5 and reads -104.
    const struct {
        float percent;
        const char* text;
    } readouts[] = {
        {100, "105"}, {0, "0"}, {60, "63"} /* 60 × 1.05 is just under 63 in 32 bits */, {-100, "-104"}};
    for (const auto& r : readouts) EXPECT_EQ(RotorSpeedBeavior::readoutText(r.percent), r.text) << r.percent;

    // Bands between 0, -20, -40, -80 and -100; each band's limits may come in either order, and a
    // needle a hair beyond a limit counts as on it.
    dial.lowerRedAngleBoundary = -20;
    dial.lowerYellowAngleBoundary = -40;
    dial.upperYellowAngleBoundary = -80;
    dial.upperRedAngleBoundary = -100;
    // On a shared limit the band nearer zero wins: -20 is still red, -40 still yellow, -80 still
    // green and -100 still yellow. Angles outside the four limits, on either side, are red.
    const struct {
        float angle;
        Color colour;
    } bands[] = {{-10, Red},   {-20, Red},    {-20.00001f, Red}, {-30, Yellow}, {-40, Yellow}, {-60, Green},
                 {-80, Green}, {-90, Yellow}, {-100, Yellow},    {-150, Red},   {10, Red}};
    for (const auto& b : bands) EXPECT_EQ(dial.colourAt(b.angle), b.colour) << b.angle;
    dial.lowerRedAngleBoundary = 20; // a scale turning the positive way: each band's limits ascend
    dial.lowerYellowAngleBoundary = 40;
    dial.upperYellowAngleBoundary = 80;
    dial.upperRedAngleBoundary = 100;
    EXPECT_EQ(dial.colourAt(10), Red);
    EXPECT_EQ(dial.colourAt(30), Yellow);
    EXPECT_EQ(dial.colourAt(60), Green);
    EXPECT_EQ(dial.colourAt(90), Yellow);
    EXPECT_EQ(dial.colourAt(150), Red);

    auto* rotor = element<RotorSpeedBeavior>("Rotor");
    rotor->rotationAt50 = -100;
    rotor->rotationAt100 = -250;
    rotor->rotationAt110 = -300;
    rotor->lowerRedAngleBoundary = -220;    // 90 %
    rotor->lowerYellowAngleBoundary = -238; // 96 %
    rotor->upperYellowAngleBoundary = -262; // 104 %
    rotor->upperRedAngleBoundary = -271;    // 106 %
    rotor->arcAngularWidth = 30;
    rotor->needle = part("Needle");
    rotor->readout = widget("Readout")->addComponent<Text>();
    for (int i = 0; i < 4; ++i) {
        GameObject* arc = widget("Arc" + std::to_string(i));
        rotor->arcs.emplace_back(&arc->transform());
        rotor->arcImages.emplace_back(arc->addComponent<Image>());
    }
    rotor->needleImages.emplace_back(widget("NeedleImage")->addComponent<Image>());
    auto* rotator = heli_->addComponent<RotorRotator>();
    frames(1);
    rotor->setHcSetup(setup_);
    // The first arc follows the needle and each next one lies another 30 degrees on, held at -360.
    // At 104 percent the needle is at -250 - 4 × 5 = -270, between -262 and -271, hence yellow; at
    // 92 it is at -226, between -220 and -238, also yellow.
    const struct {
        float percent;
        float arcs[4];
        Color colour;
    } cases[] = {
        {100, {-250, -280, -310, -340}, Green},
        {20, {-40, -70, -100, -130}, Red},
        {80, {-190, -220, -250, -280}, Red},
        {92, {-226, -256, -286, -316}, Yellow},
        {104, {-270, -300, -330, -360}, Yellow},
        {110, {-300, -330, -360, -360}, Red}, // pushed against -360
        {0, {0, 0, 0, 0}, Red},               // at 0 every arc starts again from the needle
    };
    for (const auto& c : cases) {
        // No frame runs inside this loop, so the speed written here reaches updateRender() as it
        // is.
        rotator->actualRotorSpeed = c.percent;
        rotor->updateRender();
        // The arcs are compared round the circle, so an expected -360 matches an arc whose angle
        // reads 0.
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(
                Mathf::DeltaAngle(c.arcs[i], rotor->arcs[static_cast<size_t>(i)]->localEulerAngles().z), 0,
                1e-2f)
                << c.percent << " arc " << i;
        EXPECT_EQ(rotor->readout->color, c.colour) << c.percent << " at " << rotor->needleAngleAt(c.percent);
        EXPECT_EQ(rotor->needleImages[0]->color, c.colour) << c.percent;
        EXPECT_EQ(rotor->arcImages[3]->color, c.colour) << c.percent;
    }
}

TEST_F(DialsTest, TheAltimeterPinsItsNeedlesButNotItsDrums) {
    auto* alt = element<AltitudeDialBehavior>("Altimeter");
    alt->needle100 = part("Long");
    alt->needle1000 = part("Short");
    alt->rollingTens = part("Tens");
    alt->rollingHundreds = part("Hundreds");
    alt->rollingTousands = part("Thousands");
    alt->rotationAtZero = 10;
    alt->rotationPer100Feet = -36;
    alt->translationPer20Feet = 4;
    alt->translationPer100Feet = 5;
    alt->translationPer1000Feet = 6;
    alt->minAlt = 0;
    alt->maxAlt = 20000;
    frames(1);
    alt->setHcSetup(setup_);
    // The long needle turns 36 degrees per 100 ft and the short one a tenth of that, both from 10.
    // At 995 ft the tens drum shows 95 / 20 × 4 = 19, and the other two are half way through their
    // roll in the last ten feet: 9.5 × 5 = 47.5 and 0.5 × 6 = 3. At 30050 ft the needles use
    // 20000, but the drums still show the digits of 30050, whose thousands digit is 0.
    const struct {
        float feet, long100, short1000, tens, hundreds, thousands;
    } cases[] = {
        {995, 10 - 358.2f, 10 - 35.82f, 19, 47.5f, 3}, // the thousands drum half way
        {1240, 10 - 446.4f, 10 - 44.64f, 8, 10, 6},
        {-50, 10, 10, -10, -5, -6},             // below minAlt: needles pinned, drums not
        {30050, 10 - 7200, 10 - 720, 10, 0, 0}, // above maxAlt
    };
    for (const auto& c : cases) {
        at(c.feet);
        alt->updateRender();
        EXPECT_NEAR(localZ(*alt->needle100), Mathf::DeltaAngle(0, c.long100), 0.02f) << c.feet;
        EXPECT_NEAR(localZ(*alt->needle1000), Mathf::DeltaAngle(0, c.short1000), 0.02f) << c.feet;
        EXPECT_NEAR(alt->rollingTens->localPosition().y, c.tens, 0.02f) << c.feet;
        EXPECT_NEAR(alt->rollingHundreds->localPosition().y, c.hundreds, 0.02f) << c.feet;
        EXPECT_NEAR(alt->rollingTousands->localPosition().y, c.thousands, 0.02f) << c.feet;
    }
}

TEST_F(DialsTest, TheFuelTapeFollowsTheFractionLeftAndItsColourTheEndurance) {
    FuelBehavior fuel;
    // Each limit belongs to the lower band: exactly one hour is already yellow and exactly half an
    // hour already red.
    const struct {
        float hours;
        Color colour;
    } colours[] = {{1.5f, Green}, {1.01f, Green}, {1, Yellow}, {0.75f, Yellow}, {0.5f, Red}, {0, Red}};
    for (const auto& c : colours) EXPECT_EQ(fuel.colourFor(c.hours), c.colour) << c.hours;

    auto* gauge = element<FuelBehavior>("Tape");
    gauge->positionAtZero = -100;
    gauge->positionAtHundred = 100;
    gauge->tapeImage = gauge->gameObject()->addComponent<Image>();
    gauge->readout = widget("Readout")->addComponent<Text>();
    frames(1);
    gauge->setHcSetup(setup_);
    gauge->updateRender(); // no FuelController: nothing changes
    EXPECT_EQ(gauge->readout->text, "");
    EXPECT_EQ(gauge->tapeImage->color, Color::white());

    auto* tanks = heli_->addComponent<FuelController>();
    // Bound again because the FuelController was added after the first binding.
    gauge->setHcSetup(setup_);
    gauge->updateRender(); // no tanks: 1000 of 2000 lb
    EXPECT_NEAR(gauge->rectT->anchoredPosition().y, 0, 1e-3f);
    EXPECT_EQ(gauge->readout->text, "1000");
    EXPECT_EQ(gauge->readout->color, Green); // 2.3 hours at 429 lb/h

    tanks->fuelTanks.resize(1);
    // The tape lies at -100 + 200 × 100.7 / 400 = -49.65. The readout drops the fraction and shows
    // 100.
    tanks->fuelTanks[0].fuelQuantity = 100.7f;
    tanks->fuelTanks[0].fuelCapacity = 400;
    tanks->burnRate = 400;
    gauge->updateRender();
    EXPECT_NEAR(gauge->rectT->anchoredPosition().y, -100 + 200 * 100.7f / 400, 1e-3f);
    EXPECT_EQ(gauge->readout->text, "100");
    EXPECT_EQ(gauge->tapeImage->color, Red); // a quarter of an hour left
}

// Each step takes a tenth of the remaining difference, starting from 0. The target is 100 m in
// feet plus the calibration, 338.08, so the reading goes through 10, 19 and 27.1 percent of it.
TEST_F(DialsTest, TheRadioAltimeterEasesTowardTheGroundBelowEachStep) {
    ground(0);
    at(100 * FeetPerMetre);
    auto* radAlt = element<RadioAltimeterBehavior>("RadAlt");
    GameObject* shown = widget("Reading");
    radAlt->RadAltObject = shown;
    radAlt->readout = widget("Readout")->addComponent<Text>();
    radAlt->calibration = 10;
    radAlt->setHcSetup(setup_);
    frames(1);
    const float measured = 100 * FeetPerMetre + 10;
    EXPECT_NEAR(radAlt->actualRadAlt, measured, 0.05f);
    EXPECT_NEAR(radAlt->filteredRadAlt, 0.1f * measured, 0.05f);
    frames(1);
    EXPECT_NEAR(radAlt->filteredRadAlt, (1 - 0.9f * 0.9f) * measured, 0.05f);
    // Per step, not per second: a shorter step eases as much each step.
    Time::setFixedDeltaTime(0.005f);
    // The frame step shrinks along with the fixed step, so that a frame still holds one step.
    world_->setFrameStep(0.005f);
    frames(1);
    EXPECT_NEAR(radAlt->filteredRadAlt, (1 - 0.9f * 0.9f * 0.9f) * measured, 0.05f);
    radAlt->updateRender();
    EXPECT_EQ(radAlt->readout->text, std::to_string(static_cast<int>((1 - 0.729f) * measured)));
    EXPECT_TRUE(shown->activeSelf());

    // No ground within 800 m: the last measurement stays and the reading keeps easing to it.
    at(900 * FeetPerMetre);
    // The height of 900 m must not reach actualRadAlt, so the next step still closes a tenth of
    // the gap to the old measurement.
    const float before = radAlt->filteredRadAlt;
    frames(1);
    EXPECT_NEAR(radAlt->actualRadAlt, measured, 0.05f);
    EXPECT_NEAR(radAlt->filteredRadAlt, before + 0.1f * (measured - before), 0.05f);

    // At 2500 ft and more the reading is hidden.
    radAlt->filteredRadAlt = 2500;
    // The reading is written by hand and drawn without a frame between, so no easing changes it
    // before the limit is tested.
    radAlt->updateRender();
    EXPECT_FALSE(shown->activeSelf());
    radAlt->filteredRadAlt = 2499;
    radAlt->updateRender();
    EXPECT_TRUE(shown->activeSelf());
    EXPECT_EQ(radAlt->readout->text, "2499");
}

// The skids rest on a pad half a metre high: whether the root settles a hair into its top,
// on it or just above it, the reading is 0, and it is the height over the pad once off it.
TEST_F(DialsTest, TheRadioAltimeterReadsZeroOnThePad) {
    ground(0);
    // The box is centred at 0.25 m and half a metre thick, so its top is at 0.5 m.
    object("Pad", {0, 0.25f, 0})->addComponent<BoxCollider>()->size = {20, 0.5f, 20};
    auto* radAlt = element<RadioAltimeterBehavior>("RadAlt");
    radAlt->readout = widget("Readout")->addComponent<Text>();
    // With a damping of 1 a single step brings the reading all the way to the measurement.
    radAlt->damping = 1;
    radAlt->setHcSetup(setup_);
    // The first height is 1 mm inside the pad. Measured to the ground below instead, it would be
    // about 1.6 ft and read 1. The last is 10.5 ft over the pad and reads 10, as the fraction is
    // cut.
    const struct {
        float metres;
        const char* reads;
    } heights[] = {{0.499f, "0"}, {0.5f, "0"}, {0.52f, "0"}, {0.5f + 10.5f / FeetPerMetre, "10"}};
    for (const auto& h : heights) {
        SCOPED_TRACE(h.metres);
        at(h.metres * FeetPerMetre);
        frames(1);
        radAlt->updateRender();
        EXPECT_EQ(radAlt->readout->text, h.reads);
    }
}

} // namespace
} // namespace cockpit_test
