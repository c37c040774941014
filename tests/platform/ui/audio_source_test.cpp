/*
 * Follows an AudioSource through starting, pausing, stopping and being disabled, and checks the
 * limits on its volume and pitch. Playback begins either by itself, when the source becomes
 * enabled and active with playOnAwake set, or by a call to Play. The fixture supplies an active
 * object named Music, and each test adds its own source to it. The log is cleared first because
 * some tests look for warnings or count them.
 */
#include "ui/audio/audio_source.h"

#include "engine/engine.h"
#include "ui_test_support.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;
using uitest::logged;

namespace {

class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setConsole(false);
        Log::clear();
    }
    World world;
    GameObject* object = world.createObject("Music");
};

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenEnabledAndDisablingStops) {
    // Built inactive so the clip is set before the source wakes, as a scene file does it.
    object->setActive(false);
    auto* source = object->addComponent<AudioSource>();
    source->clip = "theme";
    EXPECT_FALSE(source->isPlaying());
    object->setActive(true);
    EXPECT_TRUE(source->isPlaying());

    source->setEnabled(false);
    EXPECT_FALSE(source->isPlaying());
    source->setEnabled(true); // playOnAwake plays again on every enable
    EXPECT_TRUE(source->isPlaying());
    object->setActive(false);
    EXPECT_FALSE(source->isPlaying());

    // Cleared while the object is inactive, so the next activation must stay silent. The count
    // below is therefore 2, from the first activation and the re-enable; stopping does not lower
    // it.
    source->playOnAwake = false;
    object->setActive(true);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->playCount(), 2);
}

TEST_F(AudioSourceTest, PlayStopPauseAndResume) {
    auto* source = object->addComponent<AudioSource>();
    source->playOnAwake = false;
    source->clip = "rotor";
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(source->isPaused());
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    // UnPause resumes only what Pause held; Stop drops that state, so a new Play is needed.
    source->UnPause(); // a stopped source does not resume
    EXPECT_FALSE(source->isPlaying());

    source->setEnabled(false);
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(logged(LogLevel::Warning, "AudioSource on Music: cannot play while disabled"));
}

TEST_F(AudioSourceTest, NoClipMeansNoPlaybackWithOneWarning) {
    auto* source = object->addComponent<AudioSource>(); // playOnAwake, but nothing to play
    // The object is already active, so adding the source and this call are both chances to
    // complain about the missing clip, yet just one warning may appear.
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(uitest::logCount(LogLevel::Warning), 1);
    EXPECT_TRUE(logged(LogLevel::Warning, "no clip to play"));
}

TEST_F(AudioSourceTest, VolumeAndPitchStayInTheirRanges) {
    auto* source = object->addComponent<AudioSource>();
    // Volume is held within 0 to 1, and NaN, which plain comparisons would let slip through,
    // becomes 0.
    for (auto [given, kept] : {std::pair{0.5f, 0.5f}, {1.2f, 1.0f}, {-1.0f, 0.0f}, {NAN, 0.0f}}) {
        source->setVolume(given);
        EXPECT_EQ(source->volume(), kept) << given;
    }
    // Pitch may be negative, within -3 to 3, and NaN falls back to 1 here rather than 0.
    for (auto [given, kept] : {std::pair{0.7f, 0.7f}, {5.0f, 3.0f}, {-4.0f, -3.0f}, {NAN, 1.0f}}) {
        source->setPitch(given);
        EXPECT_EQ(source->pitch(), kept) << given;
    }
    registerClass<AudioSource>();
    // Writing through the reflected field must apply the same limit as setVolume, so 2 is kept as
    // 1.
    AudioSource::staticType().findField("volume")->set(*source, Value(2.0f));
    EXPECT_EQ(source->volume(), 1.0f);
}

} // namespace
