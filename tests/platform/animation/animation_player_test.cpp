#include "animation_fixture.h"

#include <array>

namespace animation_test {
namespace {

using animation::AnimationPlayer;
using animation::BlendClip;
using animation::LayerMode;

struct PlayerTest : ::testing::Test {
    animation::Skeleton skeleton = arm();
    // Walk and run: the shoulder swings to 20° or 60° over a 1 s or 0.5 s loop, there and back.
    animation::Clip walk = swing("walk", 20, 1), run = swing("run", 60, 0.5f);
    animation::Clip idle = turn("idle", 1, 0, 1, true);

    static animation::Clip swing(const char* name, float degrees, float length) {
        animation::Clip c = turn(name, 1, degrees, length, true);
        c.tracks[0].times = {0, length / 2, length};
        c.tracks[0].rotations = {Quaternion::identity(), Quaternion::AngleAxis(degrees, {0, 0, 1}),
                                 Quaternion::identity()};
        c.events = {{0, "step"}, {length / 2, "step"}};
        return c;
    }
};

TEST_F(PlayerTest, BlendsByItsParameterWithTheClipsInStep) {
    AnimationPlayer p(skeleton);
    const std::array blend{BlendClip{&run, 3.6f}, BlendClip{&idle, 0}, BlendClip{&walk, 1.8f}};
    p.playBlend(0, blend);
    p.setParameter(0, 2.7f); // half walk, half run: one cycle takes 0.75 s
    p.update(0.375f / 2);
    EXPECT_NEAR(p.phase(0), 0.25f, 1e-4f);
    p.update(0.375f / 2);
    // Both clips at their middles: 20° and 60°, mixed half and half.
    EXPECT_NEAR(angleOf(p.pose(), 1), 40, 0.5f);
    p.setParameter(0, 2.5f);
    EXPECT_EQ(p.playing(0), &walk);
    p.setParameter(0, 0.8f);
    EXPECT_EQ(p.playing(0), &idle);
    p.setParameter(0, 99);
    EXPECT_EQ(p.playing(0), &run);
    // Asking again for the same blend leaves the cycle where it is.
    p.playBlend(0, blend);
    EXPECT_NEAR(p.phase(0), 0.5f, 1e-4f);
}

TEST_F(PlayerTest, FadesFromOneClipToTheNext) {
    AnimationPlayer p(skeleton);
    const animation::Clip up = turn("up", 1, 80, 10, false), down = turn("down", 1, -80, 10, false);
    p.play(0, up, 0);
    p.update(5); // 40°
    EXPECT_NEAR(angleOf(p.pose(), 1), 40, 0.1f);
    p.play(0, down, 1);
    p.update(0.5f); // half way from up at 5.5 s (44°) to down at 0.5 s (-4°)
    EXPECT_NEAR(angleOf(p.pose(), 1), 20, 0.5f);
    p.update(0.5f);
    // (keys far apart turn a little unevenly between them: -7.5° a tenth of the way to -80°)
    EXPECT_NEAR(angleOf(p.pose(), 1), -8, 0.6f);
    EXPECT_FALSE(p.finished(0));
    p.update(20);
    EXPECT_TRUE(p.finished(0));
    EXPECT_NEAR(angleOf(p.pose(), 1), -80, 0.1f);
    p.restart(0, 0);
    p.update(5);
    EXPECT_NEAR(angleOf(p.pose(), 1), -40, 0.1f);
}

TEST_F(PlayerTest, LayersOverrideTheirPartOfTheBodyOrAddToIt) {
    AnimationPlayer p(skeleton);
    // The base bends the elbow by 30°; a layer over the elbow and below holds it at 90°; an
    // additive one turns the shoulder by its clip's movement.
    const animation::Clip bend = turn("bend", 2, 30, 1, false), hold = turn("hold", 2, 90, 1, false),
                          raise = turn("raise", 1, 50, 1, false);
    p.play(0, bend, 0);
    const int over = p.addLayer(LayerMode::Override, animation::maskFrom(skeleton, 2));
    const int add = p.addLayer(LayerMode::Additive);
    p.play(over, hold, 0);
    p.play(add, raise, 0);
    p.update(1);
    EXPECT_NEAR(angleOf(p.pose(), 2), 30, 0.01f) << "layers start at weight 0";
    p.setWeight(over, 1, 0.5f);
    p.setWeight(add, 1, 0);
    p.update(0.25f);
    EXPECT_NEAR(angleOf(p.pose(), 2), 60, 0.5f);
    EXPECT_NEAR(angleOf(p.pose(), 1), 50, 0.01f);
    p.update(0.25f);
    EXPECT_NEAR(angleOf(p.pose(), 2), 90, 0.01f);
    p.setWeight(add, 0.5f, 0);
    p.update(0);
    EXPECT_NEAR(angleOf(p.pose(), 1), 25, 0.5f);
    p.setWeight(0, 0, 0); // the base stays whole
    EXPECT_EQ(p.weight(0), 1);
}

TEST_F(PlayerTest, ReportsEventsOfTheLeadingClipOfLayersThatShow) {
    AnimationPlayer p(skeleton);
    p.play(0, walk, 0);
    const int arms = p.addLayer(LayerMode::Override);
    p.play(arms, run, 0);
    auto heard = [&](float dt) {
        p.update(dt);
        std::string s;
        for (const animation::PlayedEvent& e : p.events()) s += std::to_string(e.layer) + e.clip->name + " ";
        return s;
    };
    EXPECT_EQ(heard(0.1f), "0walk ") << "the event at the very start of a clip";
    EXPECT_EQ(heard(0.3f), "");
    EXPECT_EQ(heard(0.2f), "0walk ");
    p.setWeight(arms, 1, 0.4f); // on its way in: heard from now
    EXPECT_EQ(heard(0.2f), "1run ");
    EXPECT_EQ(heard(0.5f), "0walk 1run 1run ") << "a whole loop of the run";
    p.setWeight(arms, 0, 0.1f);
    EXPECT_EQ(heard(0.25f), "0walk ") << "the run's step at its start is not heard on its way out";
}

} // namespace
} // namespace animation_test
