/*
 * Checks the text form of a rig from both sides. A rig built in code is written, read back and
 * compared by its text, its lookups and a sampled pose. Then rigs written as JSON, each with one
 * thing wrong, must be refused with a message that names the place and the reason.
 */
#include "animation_fixture.h"

namespace animation_test {
namespace {

TEST(Rig, WritesWhatItReadsBack) {
    animation::Rig rig{arm(), {}};
    animation::Clip c = turn("wave", 2, 33, 1.25f, true);
    // One translation for each of the track's two keys, so the round trip covers both kinds of
    // channel.
    c.tracks[0].translations = {{1, 0, 0}, {1, 0.25f, 0}};
    c.events = {{0.5f, "hello"}};
    rig.clips = {c, turn("still", 1, 0, 0.5f, false)};
    const std::string text = animation::writeRig(rig);
    std::string error;
    const std::optional<animation::Rig> back = animation::readRig(text, error);
    ASSERT_TRUE(back) << error;
    // Writing the result again and comparing texts covers whatever the writer puts out, without
    // comparing the structures field by field; the checks below look at the values read.
    EXPECT_EQ(animation::writeRig(*back), text);
    ASSERT_EQ(back->skeleton.jointCount(), 4);
    EXPECT_EQ(back->skeleton.joint(3).parent, 2);
    EXPECT_EQ(back->clip("still")->loop, false);
    EXPECT_EQ(back->clip("nothing"), nullptr);
    // A reference into the rig held by back, so back has to outlive it.
    const animation::Clip& wave = *back->clip("wave");
    EXPECT_EQ(wave.events[0].name, "hello");
    // Both poses start from the same rest pose, so a difference can only come from the clips. 0.7
    // s of 1.25 s is 0.56 of the way between the keys, which makes the elbow's y about 0.14 and
    // tests interpolation rather than a stored key.
    animation::Pose a = rig.skeleton.restPose(), b = a;
    c.sample(0.7f, a);
    wave.sample(0.7f, b);
    EXPECT_NEAR(angleOf(a, 2), angleOf(b, 2), 1e-3f);
    EXPECT_TRUE(near(a[2].translation, b[2].translation));
}

TEST(Rig, SaysWhatIsWrongAndWhere) {
    // Only the member, without the outer braces: the lambda below wraps it together with a clip
    // list, so those cases share a valid skeleton and can fail only in their clips.
    const std::string joints =
        R"("joints": [{"name": "root", "parent": null, "position": [0, 0, 0], "rotation": [0, 0, 0, 1]},
                                            {"name": "arm", "parent": "root", "position": [1, 0, 0], "rotation": [0, 0, 0, 1]}])";
    auto rig = [&](const std::string& clip) { return "{" + joints + R"(, "clips": [)" + clip + "]}"; };
    // Rotations are one flat list of four numbers a key with w last, so two keys need eight
    // numbers.
    const std::string good =
        R"({"name": "c", "length": 1, "tracks": [{"joint": "arm", "times": [0, 1], "rotations": [0, 0, 0, 1, 0, 0, 0, 1]}]})";
    std::string error;
    // The sound clip has to be accepted first; otherwise the refusals below could come from the
    // shared joints or the wrapping.
    ASSERT_TRUE(animation::readRig(rig(good), error)) << error;

    struct Case {
        std::string text, error;
    };
    // Most clip cases change one thing in a sound clip: equal times 0.5 and 0.5 show that keys
    // must strictly increase, and 0, 0, 0, 2 has length 2 instead of 1. The last repeats a clip
    // that is valid alone, so only its name clashes.
    const Case cases[] = {
        {"[1, 2]", "not a JSON object"},
        {R"({"clips": []})", "the rig has no \"joints\""},
        {R"({"joints": [{"name": "a", "parent": "b", "position": [0, 0, 0], "rotation": [0, 0, 0, 1]}], "clips": []})",
         "joint 0 (\"a\"): its parent \"b\" is not an earlier joint"},
        {rig(R"({"name": "c", "length": 0, "tracks": []})"),
         "clip \"c\": \"length\" must be a number of seconds above 0"},
        {rig(R"({"name": "c", "length": 1, "tracks": [{"joint": "leg", "times": [0], "rotations": [0, 0, 0, 1]}]})"),
         "clip \"c\", track 0 (\"leg\"): the skeleton has no such joint"},
        {rig(R"({"name": "c", "length": 1, "tracks": [{"joint": "arm", "times": [0.5, 0.5], "rotations": [0, 0, 0, 1, 0, 0, 0, 1]}]})"),
         "track 0 (\"arm\"): key 1's time must be after the last and within the clip"},
        {rig(R"({"name": "c", "length": 1, "tracks": [{"joint": "arm", "times": [0], "rotations": [0, 0, 0, 2]}]})"),
         "track 0 (\"arm\"): key 0 is not a unit rotation"},
        {rig(R"({"name": "c", "length": 1, "tracks": [{"joint": "arm", "times": [0, 1], "rotations": [0, 0, 0, 1]}]})"),
         "\"rotations\" needs one rotation a key"},
        {rig(R"({"name": "c", "length": 1, "tracks": [{"joint": "arm", "times": [0], "rotations": [0, 0, 0, 1], "positions": [1, 2]}]})"),
         "\"positions\" must hold 3 numbers a key"},
        {rig(R"({"name": "c", "length": 1, "tracks": [], "events": [{"time": 2, "name": "x"}]})"),
         "clip \"c\", event 0: \"time\" must be within the clip"},
        {rig(good + ", " + good), "clip \"c\" is named twice"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(animation::readRig(c.text, error)) << c.text;
        // A search, not an equality: several expected texts leave out the clip's name that comes
        // before them.
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

} // namespace
} // namespace animation_test
