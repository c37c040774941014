#pragma once
// Makes the sound follow the scene: once a frame it reads every AudioSource's state (clip,
// volume, pitch, loop, mute, playing or paused) and starts, changes or stops voices on the
// output to match. The sources are the one truth: the follower never writes to them, so the
// game behaves the same with and without sound, as it does headless.
//
// The mix: music sources play at the music volume, every other source is an effect, silenced
// while the effects switch is off. Which sources are music and where the switch is are the
// game's to say, through the two hooks. 3-D sources are heard from the AudioListener: quieter
// with distance, panned by side (see AudioSource).

#include "desktop/audio/sound_output.h"
#include "engine/math/vector3.h"
#include "engine/object/ref.h"

#include <functional>
#include <unordered_map>

namespace engine {
class AudioSource;
class Transform;
class World;
} // namespace engine

namespace engine::desktop {

// How a source at `at` sounds to a listener (null: none): its volume factor and its pan.
struct Spatial {
    float gain = 1, pan = 0;
};
Spatial spatialise(const AudioSource& source, Vector3 at, const Transform* listener);

} // namespace engine::desktop

namespace engine::desktop {

struct AudioMix {
    float master = 1, music = 1, effects = 1;        // 0..1
    std::function<bool(const AudioSource&)> isMusic; // unset: no source is music
    std::function<bool()> effectsOn;                 // unset: always on
};

class AudioFollower {
public:
    AudioFollower(SoundOutput& output, AudioMix mix) : output_(output), mix_(std::move(mix)) {}
    ~AudioFollower() { stopAll(); }
    AudioFollower(const AudioFollower&) = delete;
    AudioFollower& operator=(const AudioFollower&) = delete;

    void follow(World& world);                                 // once a frame, after the world's frame
    void setVolumes(float master, float music, float effects); // 0..1, heard from the next follow
    void stopAll();
    size_t voices() const { return tracked_.size(); }

private:
    struct Tracked {
        Ref<AudioSource> source;
        SoundOutput::VoiceId voice = 0;
        std::string clip;
        int playCount = 0;
        VoiceSettings settings;
        bool done = false; // a one-shot that ended, or a clip that cannot play: wait for Play
        bool seen = false;
    };
    VoiceSettings settingsOf(const AudioSource& source, const Transform* listener) const;

    SoundOutput& output_;
    AudioMix mix_;
    std::unordered_map<const AudioSource*, Tracked> tracked_;
};

} // namespace engine::desktop
