#pragma once
// The sound output on SDL_mixer: one mixer channel per voice, the clip's samples played through
// a resampling voice (SDL_mixer has no pitch of its own) at the channel's volume.

#include "desktop/audio/sound_output.h"

#include <memory>
#include <string>

namespace engine::desktop {

class MixerOutput : public SoundOutput {
public:
    MixerOutput();
    ~MixerOutput() override;
    MixerOutput(const MixerOutput&) = delete;
    MixerOutput& operator=(const MixerOutput&) = delete;

    // Opens the audio device. "" on success, else why not: the game then plays without sound.
    std::string open();
    bool isOpen() const;

    VoiceId start(const std::string& clip, const VoiceSettings& settings) override;
    void update(VoiceId voice, const VoiceSettings& settings) override;
    void stop(VoiceId voice) override;
    bool finished(VoiceId voice) const override;
    void pauseAll(bool paused) override;

    int channelsInUse() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace engine::desktop
