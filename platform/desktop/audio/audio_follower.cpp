#include "desktop/audio/audio_follower.h"

#include "engine/world/world.h"
#include "ui/audio/audio_source.h"

namespace engine::desktop {

VoiceSettings AudioFollower::settingsOf(const AudioSource& source) const {
    VoiceSettings s;
    const bool music = mix_.isMusic && mix_.isMusic(source);
    const bool silenced = source.mute || (!music && mix_.effectsOn && !mix_.effectsOn());
    s.volume = silenced ? 0.0f : source.volume() * mix_.master * (music ? mix_.music : mix_.effects);
    s.pitch = source.pitch();
    s.loop = source.loop;
    s.paused = source.isPaused();
    return s;
}

void AudioFollower::follow(World& world) {
    for (auto& [key, t] : tracked_) t.seen = false;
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
            fresh.playCount = source.playCount() - 1; // not yet started
            it = tracked_.emplace(&source, std::move(fresh)).first;
        }
        Tracked& t = it->second;
        t.seen = true;
        const VoiceSettings wanted = settingsOf(source);
        // Play() again, or another clip: from the start.
        if (t.playCount != source.playCount() || t.clip != source.clip) {
            if (t.voice) output_.stop(t.voice);
            t.voice = 0;
            t.done = false;
            t.clip = source.clip;
            t.playCount = source.playCount();
        }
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
        it = tracked_.erase(it);
    }
}

void AudioFollower::stopAll() {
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
