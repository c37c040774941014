// Pitch ladder, bank scale and slip ball, compass rose: a table of cases each.
#include "cockpit/attitude/pitch_behavior.h"
#include "cockpit/attitude/roll_behavior.h"
#include "cockpit/attitude/rose_behavior.h"
#include "cockpit/framework/instrument_math.h"
#include "cockpit_fixture.h"

namespace cockpit_test {
namespace {

using Rotavex::HelicopterSimulation::MfdRangeController;

class AttitudeTest : public CockpitTest {
protected:
    void SetUp() override {
        // The framework calls just the most derived SetUp, so the base has to be run by hand, and
        // before its root() is used.
        CockpitTest::SetUp();
        heli_ = root();
        setup_ = heli_->getComponent<HelicopterSetup>();
    }
    // Neither pointer is owned. A new fixture object is made for each test, so they are never
    // carried from one test to the next.
    GameObject* heli_ = nullptr;
    HelicopterSetup* setup_ = nullptr;
};

TEST_F(AttitudeTest, TheLadderMovesWithThePitchAndStopsAtTheLimits) {
    auto* pitch = element<PitchBehavior>("Ladder");
    pitch->positionAtZero = 10;
    pitch->translationPer10Degrees = -40;
    pitch->minPitch = -30;
    pitch->maxPitch = 20;
    RectTransform& ladder = *pitch->getComponent<RectTransform>();
    // x and z start away from zero so that the checks below notice an update that resets them
    // instead of moving y alone.
    ladder.setAnchoredPosition3D({7, 0, 3});
    frames(1);
    pitch->setHcSetup(setup_);
    const struct {
        float eulerX, y;
    } cases[] = {{0, 10}, {-15, -50}, {10, 50}, {-25, -70}, {45, 130}, {300, -70}};
    // Pitch is the negative of the x angle, and y is 10 - 4 * pitch after limiting. An angle of
    // -15 gives 10 - 60 = -50; 45 is limited to -30 and gives 130; 300 wraps to a pitch of 60, is
    // limited to 20 and gives -70.
    for (const auto& c : cases) {
        fly(heli_, 0, {}, {c.eulerX, 0, 0});
        pitch->updateRender();
        EXPECT_NEAR(ladder.anchoredPosition().y, c.y, 1e-3f) << c.eulerX;
        EXPECT_NEAR(ladder.anchoredPosition().x, 7, 1e-4f);
        EXPECT_NEAR(ladder.anchoredPosition3D().z, 3, 1e-4f);
    }
}

TEST_F(AttitudeTest, TheScaleTurnsWithTheBankAndTheBallWithTheSlip) {
    auto* roll = element<RollBehavior>("Scale");
    roll->minRoll = -60;
    roll->maxRoll = 60;
    roll->maxSlip = 20;
    roll->maxDeviation = 30;
    GameObject* ball = widget("Ball");
    ball->transform().setLocalPosition({0, -64, 2});
    roll->indicator = &ball->transform();
    frames(1);
    roll->setHcSetup(setup_);
    // The test sets neither rb nor body, so both must have been found by the behaviour itself.
    EXPECT_TRUE(roll->rb);
    EXPECT_EQ(roll->body.get(), &heli_->transform());

    // A positive z raises the right side: bank is its negative, and turns the scale that way.
    const struct { float eulerZ, z; } banks[] = {{0, 0}, {-20, 20}, {35, -35}, {-80, 60}, {100, -60}};
    // The expected angle is the negated input held within -60..60: -20 gives 20, while -80 would
    // give 80 and stops at 60.
    for (const auto& b : banks) {
        fly(heli_, 0, {0, 0, 10}, {0, 0, b.eulerZ});
        roll->updateRender();
        EXPECT_NEAR(localZ(roll->transform()), b.z, 1e-3f) << b.eulerZ;
    }

    const struct {
        float heading;
        Vector3 velocity;
        float x;
    } slips[] = {
        {0, {0, 0, 10}, 0},
        {0, {1, 0, 10}, 5.7105931f / 20 * 30}, // drifting right of the nose
        {0, {10, 0, 10}, 30},                  // beyond maxSlip: pinned
        {0, {-10, 0, 10}, -30},
        {90, {10, 0, 0.05f}, 0}, // exactly east: no world z speed, centred
        {90, {10, 0, -0.1f}, 0}, // within 0.1 m/s still centred
        {90, {10, 0, 0.2f}, -1.1457628f / 20 * 30},
        {350, {0, 0, 10}, 15}, // the difference is brought into -180..180
        {10, {0, 0, -10}, 30}, // flying backwards
    };
    // Slip is the direction of travel minus the heading, scaled by 30 / 20 and pinned at 30 either
    // way. At heading 350 and track 0 the difference of -350 becomes 10, hence 15. The near-east
    // rows prove the centring: a z speed of 0.05 would otherwise move the ball by about -0.43, far
    // beyond the tolerance.
    for (const auto& s : slips) {
        fly(heli_, s.heading, s.velocity);
        roll->updateRender();
        EXPECT_NEAR(ball->transform().localPosition().x, s.x, 1e-2f) << s.heading << " " << s.velocity.x;
        EXPECT_NEAR(ball->transform().localPosition().y, -64, 1e-4f);
        EXPECT_NEAR(ball->transform().localPosition().z, 2, 1e-4f);
    }
}

TEST_F(AttitudeTest, TheHeadingReadsOneToThreeSixtyAndNeverZero) {
    const struct {
        float heading;
        const char* text;
    } cases[] = {{359.6f, "360"}, {360.4f, "360"}, {1, "001"},   {9.6f, "010"},
                 {99.4f, "099"},  {99.5f, "100"},  {180, "180"}, {47.2f, "047"}};
    // Headings are rounded to whole degrees and padded to three digits, with north written as 360:
    // 9.6 reads "010" and 359.6 reads "360".
    for (const auto& c : cases) EXPECT_EQ(headingText(c.heading), c.text) << c.heading;

    // Through the rose, from the helicopter's heading (0.4 wraps to 360.4).
    auto* rose = element<RoseBehavior>("Rose");
    GameObject* card = widget("Card");
    GameObject* readout = widget("Readout");
    rose->rose = &card->transform();
    rose->readout = readout->addComponent<Text>();
    // A non-zero offset shows that it is added to the heading: 90 turns the card to 97, and 271 to
    // 278, which is read back as -82.
    rose->rotationAtZero = 7;
    frames(1);
    rose->setHcSetup(setup_);
    const struct {
        float heading;
        const char* text;
        float card;
    } throughRose[] = {
        {0.4f, "360", 7.4f}, {0, "360", 7}, {9.6f, "010", 16.6f}, {90, "090", 97}, {271, "271", -82}};
    for (const auto& c : throughRose) {
        fly(heli_, c.heading, {});
        rose->updateRender();
        EXPECT_EQ(rose->readout->text, c.text) << c.heading;
        EXPECT_NEAR(localZ(card->transform()), c.card, 1e-3f) << c.heading;
    }
}

TEST_F(AttitudeTest, TheTrackMarkerShowsTheGroundTrackAgainstTheNoseAndHidesInAHover) {
    auto* rose = element<RoseBehavior>("Rose");
    GameObject* track = widget("Track");
    rose->trackBall = &track->transform();
    frames(1);
    rose->setHcSetup(setup_);
    const struct {
        float heading;
        Vector3 velocity;
        bool shown;
        float z;
    } cases[] = {
        {0, {0, 0, 10}, true, 0},      {0, {5, 0, 5}, true, -45}, // drifting right: turned clockwise
        {90, {10, 0, 0}, true, 0},     {90, {5, 0, -5}, true, -45},
        {0, {3, -2, 0.05f}, false, 0}, // no forward ground speed: a hover
    };
    // The angle is the heading minus the track, so at heading 90 a velocity of (5, 0, -5), track
    // 135, gives -45. Forward speed is taken along the nose: flying east at heading 90 has no
    // world z speed, yet the marker stays visible.
    for (const auto& c : cases) {
        fly(heli_, c.heading, c.velocity);
        rose->updateRender();
        EXPECT_EQ(track->activeSelf(), c.shown) << c.heading << " " << c.velocity.x;
        // The angle of a hidden marker is left unspecified, so it is not checked.
        if (c.shown) {
            EXPECT_NEAR(localZ(track->transform()), c.z, 1e-2f) << c.heading << " " << c.velocity.x;
        }
    }
}

TEST_F(AttitudeTest, RangeLabelsDivideTheRangeInTheShortestFloatForm) {
    // The controller is put on the helicopter and not handed to the rose, which has to find it
    // from there.
    auto* range = heli_->addComponent<MfdRangeController>();
    auto* rose = element<RoseBehavior>("Rose");
    for (int i = 0; i < 4; ++i)
        rose->ranges.emplace_back(widget("Ring" + std::to_string(i))->addComponent<Text>());
    frames(1);
    rose->setHcSetup(setup_);
    const struct {
        int selected;
        const char* labels[4];
    } cases[] = {{5, {"2.5", "5", "7.5", "10"}},
                 {1, {"0.125", "0.25", "0.375", "0.5"}},
                 {3, {"0.625", "1.25", "1.875", "2.5"}}};
    // selectedRange is an index, not a distance: 5 stands for a range of 10, and the labels are
    // its quarters 2.5, 5, 7.5 and 10. The selection changes without another setHcSetup, so
    // updateRender has to read it afresh.
    for (const auto& c : cases) {
        range->selectedRange = c.selected;
        rose->updateRender();
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(rose->ranges[static_cast<size_t>(i)]->text, c.labels[i]) << c.selected;
    }

    const struct {
        float value;
        const char* text;
    } forms[] = {{0.25f, "0.25"}, {10, "10"},       {1.0f / 3, "0.33333334"}, {0.1f * 3, "0.3"},
                 {-2.5f, "-2.5"}, {1e15f, "1E+15"}, {1e-6f, "1E-06"},         {0, "0"}};
    // The text is the shortest that reads back to the same float: a third needs eight digits,
    // since 0.3333333 is already a different float. Very large and very small values switch to an
    // exponent with a sign and at least two digits.
    for (const auto& f : forms) EXPECT_EQ(floatText(f.value), f.text) << f.value;
}

} // namespace
} // namespace cockpit_test
