/*
 * Moves a source between stopped, playing and paused, and keeps its volume and pitch in range.
 * Enabling, scripts and direct callers all start playback through Play(), so its checks hold for
 * each of them.
 */
#include "ui/audio/audio_source.h"

#include "engine/core/log.h"
#include "engine/object/game_object.h"

namespace engine {

AudioSource& addVoice(GameObject& owner, const std::string& name) {
    auto* source = GameObject::create(name, &owner)->addComponent<AudioSource>();
    // Should adding the component already enable it, playOnAwake is still true at that moment, but
    // the empty clip keeps onEnable from playing.
    source->playOnAwake = false;
    return *source;
}

void AudioSource::setVolume(float volume) {
    volume_ = volume > 0 ? (volume < 1 ? volume : 1.0f) : 0.0f; // NaN fails both tests
}

void AudioSource::setPitch(float pitch) {
    // Only NaN differs from itself; it would slip through both comparisons below and be stored.
    if (pitch != pitch) pitch = 1.0f;
    pitch_ = pitch < -3 ? -3.0f : (pitch > 3 ? 3.0f : pitch);
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        Log::warning("AudioSource on " + gameObject()->path() + ": cannot play while disabled or inactive");
        return;
    }
    if (clip.empty()) {
        if (!warnedNoClip_) Log::warning("AudioSource on " + gameObject()->path() + ": no clip to play");
        warnedNoClip_ = true;
        return;
    }
    // Reached from any state, so a call while playing or paused counts as another start.
    state_ = State::Playing;
    ++playCount_;
}

void AudioSource::Stop() {
    state_ = State::Stopped;
}

void AudioSource::Pause() {
    // A stopped source stays stopped, so UnPause cannot start one that never passed the checks in
    // Play.
    if (state_ == State::Playing) state_ = State::Paused;
}

void AudioSource::UnPause() {
    if (state_ == State::Paused) state_ = State::Playing;
}

void AudioSource::onEnable() {
    // A source with nothing to play stays quiet without a warning, as one left for code to fill.
    if (playOnAwake && !clip.empty()) Play();
}

void AudioSource::onDisable() {
    // A paused source is stopped too, so UnPause after enabling it again does nothing.
    state_ = State::Stopped;
}

void AudioSource::reflect(ClassBuilder<AudioSource>& c) {
    c.field("clip", &AudioSource::clip);
    c.property<float>("volume", &AudioSource::volume, &AudioSource::setVolume);
    c.property<float>("pitch", &AudioSource::pitch, &AudioSource::setPitch);
    c.field("loop", &AudioSource::loop);
    c.field("playOnAwake", &AudioSource::playOnAwake);
    c.field("mute", &AudioSource::mute);
    c.field("spatialBlend", &AudioSource::spatialBlend);
    c.field("minDistance", &AudioSource::minDistance);
    c.field("maxDistance", &AudioSource::maxDistance);
    // Scripts read it; setting true plays and false stops.
    c.property<bool>("isPlaying", &AudioSource::isPlaying, [](AudioSource& source, bool playing) {
        if (playing)
            source.Play();
        else
            source.Stop();
    });
    c.method("Play", &AudioSource::Play);
    c.method("Stop", &AudioSource::Stop);
    c.method("Pause", &AudioSource::Pause);
    c.method("UnPause", &AudioSource::UnPause);
}

} // namespace engine
