/*
 * Runs an AudioFollower over a small World, one pass at a time, and checks what it tells a
 * SoundOutput to do. The output here plays nothing: it logs each start, update and stop and keeps
 * the settings last given to every live voice. A test changes an AudioSource, calls follow(), and
 * then reads the log or the settings. Taking the log empties it, so each check sees only the calls
 * made since the one before. Without a follow() in between, a change to a source has not yet
 * reached the output.
 */
#include "desktop/audio/audio_follower.h"

#include "engine/engine.h"
#include "ui/audio/audio_listener.h"
#include "ui/audio/audio_source.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

using namespace engine;
using engine::desktop::AudioFollower;
using engine::desktop::AudioMix;
using engine::desktop::SoundOutput;
using engine::desktop::VoiceSettings;

namespace {

// Hands out voice ids from 1 in the order of starting, so a test can name a voice by number. Id 0
// is kept for a start that was refused.
class RecordingOutput : public SoundOutput {
public:
    std::vector<std::string> calls;
    std::map<VoiceId, VoiceSettings> live;
    // Filled in by a test to make a voice report that its clip has run out; a voice not listed
    // here counts as still playing.
    std::map<VoiceId, bool> ended;
    VoiceId next = 1;
    bool refuse = false;

    VoiceId start(const std::string& clip, const VoiceSettings& s) override {
        calls.push_back("start " + clip);
        // The call is logged before it is refused, so a test can count the attempts as well as the
        // successes.
        if (refuse) return 0;
        live[next] = s;
        return next++;
    }
    void update(VoiceId id, const VoiceSettings& s) override {
        calls.push_back("update");
        live[id] = s;
    }
    void stop(VoiceId id) override {
        calls.push_back("stop");
        live.erase(id);
    }
    // The count is checked first because at() throws for an id that is not in the map.
    bool finished(VoiceId id) const override { return ended.count(id) && ended.at(id); }
    void pauseAll(bool) override {}

    // The live voice with the lowest id. At least one voice must be live, since begin() of an
    // empty map must not be dereferenced.
    const VoiceSettings& only() const { return live.begin()->second; }
    std::vector<std::string> take() { return std::exchange(calls, {}); }
};

class AudioFollowerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setConsole(false);
        music = addSource("Music", "menu_theme");
        shot = addSource("Gun", "gunshot_rifle");
    }
    AudioSource* addSource(const std::string& name, const std::string& clip) {
        GameObject* o = world.createObject(name);
        auto* s = o->addComponent<AudioSource>();
        s->playOnAwake = false;
        s->clip = clip;
        return s;
    }
    void follow() { follower.follow(world); }

    // Read through the lambda in the mix, so flipping it takes effect at a later follow() without
    // rebuilding the follower.
    bool soundOn = true;
    World world;
    RecordingOutput output;
    // The mix is master 0.5, music 1.0 and effects 0.8; a source is music when its object is
    // called "Music". The follower is declared after the output it is built on, so the output is
    // constructed before it and destroyed after it.
    AudioFollower follower{output,
                           AudioMix{0.5f, 1.0f, 0.8f,
                                    [](const AudioSource& s) { return s.gameObject()->name() == "Music"; },
                                    [this] { return soundOn; }}};
    AudioSource* music = nullptr;
    AudioSource* shot = nullptr;
};

TEST_F(AudioFollowerTest, PlayingSourcesGetVoicesWithTheirSettingsAndTheMix) {
    shot->setVolume(0.5f);
    shot->setPitch(1.5f);
    shot->loop = true;
    shot->Play();
    follow();
    EXPECT_EQ(output.take(), (std::vector<std::string>{"start gunshot_rifle"}));
    EXPECT_FLOAT_EQ(output.only().volume, 0.5f * 0.5f * 0.8f); // source × master × effects
    EXPECT_FLOAT_EQ(output.only().pitch, 1.5f);
    EXPECT_TRUE(output.only().loop);

    follow(); // nothing changed: nothing to say
    EXPECT_TRUE(output.take().empty());
    shot->setPitch(0.7f);
    follow();
    EXPECT_EQ(output.take(), (std::vector<std::string>{"update"}));
    EXPECT_FLOAT_EQ(output.only().pitch, 0.7f);
    // A muted source keeps its voice at volume 0 rather than losing it: only() still needs a live
    // voice to read.
    shot->mute = true;
    follow();
    EXPECT_FLOAT_EQ(output.only().volume, 0.0f);
}

TEST_F(AudioFollowerTest, TheSoundSwitchSilencesEffectsButNotMusic) {
    music->Play();
    shot->Play();
    soundOn = false;
    follow();
    // The checks below count on the music having been started first, which makes it voice 1 and
    // the shot voice 2.
    ASSERT_EQ(output.live.size(), 2u);
    EXPECT_FLOAT_EQ(output.live[1].volume, 0.5f); // music: master × music
    EXPECT_FLOAT_EQ(output.live[2].volume, 0.0f); // the effect plays on, silent
    soundOn = true;
    follow();
    // The switch acts on the voice already running: source 1 × master 0.5 × effects 0.8 = 0.4.
    EXPECT_FLOAT_EQ(output.live[2].volume, 0.4f);
}

TEST_F(AudioFollowerTest, StopPauseReplayDisableAndDestroyFollowTheSource) {
    shot->Play();
    follow();
    shot->Pause();
    follow();
    EXPECT_TRUE(output.only().paused);
    shot->UnPause();
    follow();
    EXPECT_FALSE(output.only().paused);
    // Drops the start and the pause updates, so that the next check sees only what the replay
    // causes.
    output.take();

    shot->Play(); // again: from the start
    follow();
    EXPECT_EQ(output.take(), (std::vector<std::string>{"stop", "start gunshot_rifle"}));
    shot->clip = "gunshot_pistol"; // another clip while playing: from its start
    follow();
    EXPECT_EQ(output.take(), (std::vector<std::string>{"stop", "start gunshot_pistol"}));

    shot->setEnabled(false);
    follow();
    EXPECT_EQ(output.take(), (std::vector<std::string>{"stop"}));
    shot->setEnabled(true);
    shot->Play();
    follow();
    // The source is gone before the follower looks again, so the follower has to stop a voice
    // whose source it can no longer ask.
    world.destroyImmediate(shot->gameObject());
    // Clears the log after the destruction, so the stop expected below can come only from the
    // follow() that comes next.
    output.take();
    follow();
    EXPECT_EQ(output.take(), (std::vector<std::string>{"stop"}));
    EXPECT_EQ(follower.voices(), 0u);
}

TEST_F(AudioFollowerTest, AnEndedOneShotOrAnUnplayableClipWaitsForTheNextPlay) {
    shot->Play();
    follow();
    // The shot was the first voice started, so its id is 1. Of the two passes that follow, the
    // first stops the voice and the second must neither stop it again nor restart the clip.
    output.ended[1] = true; // the clip played to its end; the source still says playing
    follow();
    follow();
    EXPECT_EQ(output.take(), (std::vector<std::string>{"start gunshot_rifle", "stop"}));
    shot->Play();
    follow();
    // No stop comes before this start, because the ended voice was already given up.
    EXPECT_EQ(output.take(), (std::vector<std::string>{"start gunshot_rifle"}));

    output.refuse = true; // a missing file: said once by the output, not asked for every frame
    music->Play();
    follow();
    follow();
    EXPECT_EQ(output.take(), (std::vector<std::string>{"start menu_theme"}));
}

} // namespace

// A 3-D source is heard from the listener: full within minDistance, then quieter with distance
// and silent at maxDistance, panned to the side it is on as the listener faces; a 2-D source
// and a 3-D one without a listener play as they are.
TEST_F(AudioFollowerTest, ThreeDSourcesFallOffWithDistanceAndPanBySide) {
    shot->spatialBlend = 1;
    shot->minDistance = 2;
    shot->maxDistance = 40;
    shot->Play();
    follow();
    // The source's own volume is 1, leaving master × effects = 0.4.
    EXPECT_FLOAT_EQ(output.only().volume, 0.5f * 0.8f) << "no listener: as a 2-D sound";
    EXPECT_FLOAT_EQ(output.only().pan, 0);

    GameObject* head = world.createObject("Head");
    head->addComponent<AudioListener>();
    struct Case {
        const char* where;
        Vector3 at;
        float yaw; // the listener's heading
        // The gain is a factor on the 0.4 that the mix leaves; pan runs from -1 at the left to 1
        // at the right.
        float gain, pan;
    };
    // Within maxDistance the expected gain is minDistance / distance: 2 / 10 = 0.2 at 10 m. Pan is
    // the sideways share of the direction: at (5, 0, 5) the distance is √50, so 5 / √50 = √0.5.
    // The last quarter of the range from 2 to 40 starts at 40 - 38 / 4 = 30.5, and there a second
    // factor falls to 0: at 35 it is 5 / 9.5, for a gain of about 0.03.
    const Case cases[] = {
        {"close ahead", {0, 0, 1}, 0, 1, 0},
        {"10 m to the right", {10, 0, 0}, 0, 0.2f, 1},
        {"10 m to the left", {-10, 0, 0}, 0, 0.2f, -1},
        {"to the right, listener turned round", {10, 0, 0}, 180, 0.2f, -1},
        {"ahead and right", {5, 0, 5}, 0, 2 / std::sqrt(50.0f), std::sqrt(0.5f)},
        {"fading over the last quarter", {0, 0, 35}, 0, 2.0f / 35 * (40 - 35) / (40 - 30.5f), 0},
        {"beyond maxDistance", {0, 0, 50}, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        head->transform().setRotation(Quaternion::Euler(0, c.yaw, 0));
        shot->transform().setPosition(c.at);
        follow();
        EXPECT_NEAR(output.only().volume, 0.5f * 0.8f * c.gain, 1e-4f);
        EXPECT_NEAR(output.only().pan, c.pan, 1e-4f);
    }
    // The source still stands 50 m away from the last case, beyond maxDistance, so full volume
    // here shows that distance no longer counts.
    shot->spatialBlend = 0;
    follow();
    EXPECT_FLOAT_EQ(output.only().volume, 0.5f * 0.8f) << "a 2-D source, wherever it is";
}
