/*
 * Matches the output's voices to the scene's audio sources, with one Tracked entry for each source
 * that is playing or paused. follow() marks the entries unseen, visits the sources, works out the
 * sound each should have through settingsOf() and spatialise(), and starts, updates or stops its
 * voice; entries still unseen at the end are stopped and dropped. An entry outlives its voice,
 * which is how a clip that has ended is kept from starting again.
 */
#include "desktop/audio/audio_follower.h"

#include "engine/world/world.h"
#include "ui/audio/audio_listener.h"
#include "ui/audio/audio_source.h"

#include <algorithm>

namespace engine::desktop {

Spatial spatialise(const AudioSource& source, Vector3 at, const Transform* listener) {
    const float blend = std::clamp(source.spatialBlend, 0.0f, 1.0f);
    // Written as !(blend > 0) so that a NaN blend also gives the plain sound: full gain, centred.
    if (!listener || !(blend > 0)) return {};
    const Vector3 offset = at - listener->position();
    const float distance = offset.magnitude();
    // These floors keep the distances above zero and apart: a source with both set to 0 gets 0.001
    // and 0.002.
    const float near = std::max(source.minDistance, 1e-3f);
    const float far = std::max(source.maxDistance, near + 1e-3f);
    // Inverse distance, eased to nothing over the last quarter before maxDistance.
    float gain = distance <= near ? 1 : near / distance;
    // With distances 1 and 21 the fade starts at 16; at 18.5 half of it is left, so the gain is 1
    // / 18.5 × 0.5, about 0.027.
    const float fadeFrom = near + (far - near) * 0.75f;
    if (distance >= far)
        gain = 0;
    else if (distance > fadeFrom)
        gain *= (far - distance) / (far - fadeFrom);
    float pan = 0;
    // The share of the direction that points to the listener's right: 1 is fully right, 0 ahead or
    // behind. At the listener's own place there is no direction, so the pan stays centred.
    if (distance > 1e-4f) pan = std::clamp(Vector3::Dot(offset / distance, listener->right()), -1.0f, 1.0f);
    // Half blended, a gain of 0.2 becomes 0.5 + 0.5 × 0.2 = 0.6.
    return {1 - blend + blend * gain, pan * blend};
}

VoiceSettings AudioFollower::settingsOf(const AudioSource& source, const Transform* listener) const {
    VoiceSettings s;
    const bool music = mix_.isMusic && mix_.isMusic(source);
    const bool silenced = source.mute || (!music && mix_.effectsOn && !mix_.effectsOn());
    const Spatial spatial = spatialise(source, source.transform().position(), listener);
    // Silence is a volume of 0, not a stopped voice, so the clip is not started over when the
    // sound comes back.
    s.volume =
        silenced ? 0.0f : source.volume() * spatial.gain * mix_.master * (music ? mix_.music : mix_.effects);
    s.pan = spatial.pan;
    s.pitch = source.pitch();
    s.loop = source.loop;
    s.paused = source.isPaused();
    return s;
}

void AudioFollower::follow(World& world) {
    for (auto& [key, t] : tracked_) t.seen = false;
    const AudioListener* ear = AudioListener::main();
    const Transform* listener = ear ? &ear->transform() : nullptr;
    // Sources on inactive objects are stopped by their own rules; they are not visited.
    world.forEach<AudioSource>([&](AudioSource& source) {
        if (!source.isPlaying() && !source.isPaused()) return; // stopped: dropped below
        auto it = tracked_.find(&source);
        if (it != tracked_.end() && it->second.source.get() != &source) { // an address reused
            output_.stop(it->second.voice);
            tracked_.erase(it);
            it = tracked_.end();
        }
        if (it == tracked_.end()) {
            Tracked fresh;
            fresh.source = Ref<AudioSource>(&source);
            // One behind on purpose: the comparison below then sees a new Play() and takes the
            // clip's name as well.
            fresh.playCount = source.playCount() - 1; // not yet started
            it = tracked_.emplace(&source, std::move(fresh)).first;
        }
        Tracked& t = it->second;
        t.seen = true;
        const VoiceSettings wanted = settingsOf(source, listener);
        // Play() again, or another clip: from the start.
        if (t.playCount != source.playCount() || t.clip != source.clip) {
            if (t.voice) output_.stop(t.voice);
            t.voice = 0;
            t.done = false;
            t.clip = source.clip;
            t.playCount = source.playCount();
        }
        // A paused source without a voice waits here until it plays.
        if (!t.voice && !t.done && source.isPlaying()) {
            t.voice = output_.start(source.clip, wanted);
            t.done = t.voice == 0; // cannot play: the output said why; wait for the next Play
            t.settings = wanted;
            return;
        }
        if (t.voice && output_.finished(t.voice)) {
            // The clip ended; the source still says playing, as it does headless.
            output_.stop(t.voice);
            t.voice = 0;
            // Without this the start above would run again next frame and loop a one-shot; a new
            // Play() or another clip clears it.
            t.done = true;
        }
        if (t.voice && wanted != t.settings) {
            output_.update(t.voice, wanted);
            t.settings = wanted;
        }
    });
    for (auto it = tracked_.begin(); it != tracked_.end();) {
        if (it->second.seen) {
            ++it;
            continue;
        }
        if (it->second.voice) output_.stop(it->second.voice);
        // erase() gives the next entry, since the erased iterator can no longer be advanced.
        it = tracked_.erase(it);
    }
}

void AudioFollower::stopAll() {
    // The destructor comes through here too, so the output must outlive the follower. With the
    // entries gone, a source still playing starts from the beginning at the next follow().
    for (auto& [key, t] : tracked_)
        if (t.voice) output_.stop(t.voice);
    tracked_.clear();
}

void AudioFollower::setVolumes(float master, float music, float effects) {
    mix_.master = master;
    mix_.music = music;
    mix_.effects = effects;
}

} // namespace engine::desktop
