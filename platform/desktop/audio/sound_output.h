#pragma once
// What the audio follower asks of a mixer: start a clip on a voice, change how it plays, stop
// it. The SDL_mixer output implements it; tests record the calls.

#include <cstdint>
#include <string>

namespace engine::desktop {

struct VoiceSettings {
    float volume = 1; // 0..1, after the mute, the switches and the volume settings
    float pitch = 1;
    bool loop = false;
    bool paused = false;
    float pan = 0; // -1 all left .. 1 all right
    bool operator==(const VoiceSettings&) const = default;
};

class SoundOutput {
public:
    using VoiceId = uint64_t; // 0: no voice

    virtual ~SoundOutput() = default;
    // Starts the clip from its beginning. 0 when it cannot play (the output has said why).
    virtual VoiceId start(const std::string& clip, const VoiceSettings& settings) = 0;
    virtual void update(VoiceId voice, const VoiceSettings& settings) = 0;
    virtual void stop(VoiceId voice) = 0;
    // A one-shot that has played to its end.
    virtual bool finished(VoiceId voice) const = 0;
    // Holds every voice still (the window lost focus) or lets them go on.
    virtual void pauseAll(bool paused) = 0;
};

} // namespace engine::desktop
