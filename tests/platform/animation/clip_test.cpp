/*
 * Checks sampling and event reporting on single clips built by hand from the fixture's arm. One
 * test samples poses inside and outside the keyed span; the other asks which events lie between
 * two playback times. Both flip the same clip between looping and holding, so only the treatment
 * of time differs.
 */
#include "animation_fixture.h"

namespace animation_test {
namespace {

TEST(Clip, ReadsBetweenKeysAndWrapsOrHoldsOutsideThem) {
    const animation::Skeleton s = arm();
    animation::Clip c = turn("raise", 1, 90, 2, false);
    c.tracks[0].times = {0, 1, 2}; // a hold: 0, 90, 90
    // The vector is given a copy of its own second element, which insert permits, so the 90° key
    // stands at both 1 s and 2 s.
    c.tracks[0].rotations.insert(c.tracks[0].rotations.begin() + 1, c.tracks[0].rotations[1]);
    c.tracks.push_back({0, {0, 2}, {Quaternion::identity(), Quaternion::identity()}, {{0, 0, 0}, {0, 0, 4}}});

    struct Case {
        bool loop;
        float time, angle, z;
    };
    // Joint 0 slides 2 units a second, so z shows which time was really sampled: looping, 2.5 s
    // wraps to 0.5 s (z 1) and -0.5 s to 1.5 s (z 3), while without looping 7 s holds the last key
    // (z 4).
    const Case cases[] = {
        {false, 0.5f, 45, 1}, {false, 1.5f, 90, 3}, {false, 7, 90, 4},
        {false, -1, 0, 0},    {true, 2.5f, 45, 1},  {true, -0.5f, 90, 3},
    };
    for (const Case& k : cases) {
        c.loop = k.loop;
        animation::Pose pose = s.restPose();
        c.sample(k.time, pose);
        EXPECT_NEAR(angleOf(pose, 1), k.angle, 0.01f) << k.time << (k.loop ? " looping" : "");
        EXPECT_NEAR(pose[0].translation.z, k.z, 1e-4f) << k.time;
        EXPECT_TRUE(near(pose[2].translation, {1, 0, 0})) << "a joint without a track keeps its pose";
    }
}

// The span leaves out its start and includes its end, so adjoining spans report an event on their
// border once: 0.5 belongs to 0.4–0.5, not to 0.5–0.9.
TEST(Clip, ReportsEventsPassedOnceAcrossAWrap) {
    animation::Clip c = turn("walk", 1, 10, 1, true);
    c.events = {{0, "left"}, {0.5f, "right"}};
    auto names = [&](float from, float to) {
        std::vector<const animation::ClipEvent*> out;
        c.eventsBetween(from, to, out);
        std::string s;
        for (const auto* e : out) s += e->name + " ";
        return s;
    };
    EXPECT_EQ(names(0, 0.4f), "");
    EXPECT_EQ(names(0.4f, 0.5f), "right ");
    EXPECT_EQ(names(0.5f, 0.9f), "");
    EXPECT_EQ(names(0.9f, 1.2f), "left ");
    EXPECT_EQ(names(1.9f, 2.6f), "left right ");
    EXPECT_EQ(names(-1e-6f, 0.1f), "left ") << "a start just before 0 hears the first event";
    EXPECT_EQ(names(0.2f, 3), "left right ") << "more than a loop: each event once";
    c.loop = false;
    EXPECT_EQ(names(0.9f, 1.2f), "");
    EXPECT_EQ(names(-1e-6f, 5), "left right ");
}

} // namespace
} // namespace animation_test
