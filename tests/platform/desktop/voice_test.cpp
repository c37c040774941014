#include "desktop/audio/voice.h"

#include <gtest/gtest.h>

#include <vector>

using engine::desktop::ClipData;
using engine::desktop::Voice;

namespace {

// A mono ramp 0, 100, 200, ... so every output sample says where in the clip it was read.
const std::vector<int16_t> kRamp = {0, 100, 200, 300, 400, 500, 600, 700};
ClipData ramp() {
    return {kRamp.data(), kRamp.size(), 1};
}

std::vector<int16_t> render(Voice& v, size_t frames) {
    std::vector<int16_t> out(frames, -1);
    v.render(out.data(), frames);
    return out;
}

TEST(Voice, PitchSetsTheSpeedThroughTheClipAndInterpolates) {
    struct Case {
        float pitch;
        std::vector<int16_t> expected;
    };
    const Case cases[] = {
        {1.0f, {0, 100, 200, 300}},
        {2.0f, {0, 200, 400, 600}},
        {0.5f, {0, 50, 100, 150}},     // between samples: the line between them
        {-1.0f, {700, 600, 500, 400}}, // backwards from the end
    };
    for (const Case& c : cases) {
        Voice v;
        v.start(ramp(), c.pitch, false);
        EXPECT_EQ(render(v, 4), c.expected) << "pitch " << c.pitch;
    }
}

TEST(Voice, AOneShotEndsInSilenceAndALoopGoesRound) {
    Voice once;
    once.start(ramp(), 3.0f, false);
    EXPECT_EQ(render(once, 5), (std::vector<int16_t>{0, 300, 600, 0, 0}));
    EXPECT_TRUE(once.finished());

    Voice looping;
    looping.start(ramp(), 3.0f, true);
    EXPECT_EQ(render(looping, 5), (std::vector<int16_t>{0, 300, 600, 100, 400}));
    EXPECT_FALSE(looping.finished());
    // The last sample of a loop leads back into the first, not into silence.
    Voice slow;
    slow.start(ramp(), 0.5f, true);
    render(slow, 15);
    EXPECT_EQ(render(slow, 1), (std::vector<int16_t>{350}));

    // The pitch changes while it plays, from where the voice is.
    looping.pitch.store(1.0f);
    EXPECT_EQ(render(looping, 2), (std::vector<int16_t>{700, 0}));
}

TEST(Voice, StereoFramesAndAStalledVoice) {
    const std::vector<int16_t> stereo = {10, -10, 20, -20, 30, -30};
    Voice v;
    v.start({stereo.data(), 3, 2}, 1.0f, false);
    std::vector<int16_t> out(4);
    v.render(out.data(), 2);
    EXPECT_EQ(out, (std::vector<int16_t>{10, -10, 20, -20}));

    Voice stalled;
    stalled.start(ramp(), 0.0f, true);
    render(stalled, 2);
    EXPECT_EQ(render(stalled, 3), (std::vector<int16_t>{0, 0, 0}));
}

} // namespace

// A pan lowers the other side of a stereo clip: full right silences the left, the middle
// keeps both as they are.
TEST(Voice, PanLowersTheOtherSide) {
    const std::vector<int16_t> stereo = {1000, 1000, 1000, 1000};
    struct Case {
        float pan;
        int16_t left, right;
    };
    for (const Case& c : {Case{0, 1000, 1000}, Case{1, 0, 1000}, Case{-0.5f, 1000, 500}}) {
        Voice v;
        v.start({stereo.data(), 2, 2}, 1, false);
        v.setPan(c.pan);
        std::vector<int16_t> out(4);
        v.render(out.data(), 2);
        EXPECT_EQ(out[0], c.left) << "pan " << c.pan;
        EXPECT_EQ(out[1], c.right) << "pan " << c.pan;
    }
}
