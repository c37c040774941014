#pragma once
// A sound player on a scene object. Headless it makes no sound and keeps the state that the
// game reads and tests check: which clip, how loud, how fast, and whether it is playing.
//
// States: stopped, playing, paused. A source plays only while enabled and active: disabling
// it (or its object) stops it, and enabling it starts it again when playOnAwake is set.
// Without a clip nothing plays; an explicit Play() says so in a warning, once per source.
//
// A 3-D source (spatialBlend 1) sounds from its object's position as the AudioListener hears
// it: full within minDistance, falling as minDistance / distance beyond it and fading out to
// silence at maxDistance, and panned left or right by where it is from the listener's view.
// spatialBlend between 0 and 1 mixes the two; 0 (the default) plays as it is, wherever it is.

#include "engine/object/component.h"
#include "engine/object/reflection.h"

#include <string>

namespace engine {

class AudioSource : public Behaviour {
    VH_COMPONENT(AudioSource, Behaviour)
public:
    std::string clip; // the clip's name; the desktop build finds the sound by it
    bool loop = false;
    bool playOnAwake = true;
    bool mute = false;      // plays on, silently
    float spatialBlend = 0; // 0: a 2-D sound; 1: heard from where the object is
    float minDistance = 1;  // metres within which a 3-D source plays at full volume
    float maxDistance = 60; // metres at which it has faded to silence

    // 0..1; values outside are clamped (the platform cannot play louder), NaN reads as 0.
    float volume() const { return volume_; }
    void setVolume(float volume);
    // Playback speed factor, 1 = normal; clamped to -3..3, NaN reads as 1.
    float pitch() const { return pitch_; }
    void setPitch(float pitch);

    void Play();    // from the start; logs a warning and does nothing while disabled
    void Stop();    // back to the start
    void Pause();   // keeps the position; Play restarts, UnPause resumes
    void UnPause(); // resumes a paused source
    bool isPlaying() const { return state_ == State::Playing; }
    bool isPaused() const { return state_ == State::Paused; }
    // How many times playback started (Play, or enabling with playOnAwake).
    int playCount() const { return playCount_; }

    static void reflect(ClassBuilder<AudioSource>& c);

protected:
    void onEnable() override;
    void onDisable() override;

private:
    enum class State { Stopped, Playing, Paused };
    State state_ = State::Stopped;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    int playCount_ = 0;
    bool warnedNoClip_ = false;
};

// A source of its own for code that plays clips by name: a child object `name` of `owner` with
// an AudioSource that plays only when asked.
AudioSource& addVoice(GameObject& owner, const std::string& name);

} // namespace engine
