/*
 * Watches the result screen, the loss latch and the health display once per frame and plays a clip
 * when one of them changes, by comparing it with the value kept from the frame before. The clips
 * share one voice, made in awake.
 */
#include "mission/referee/mission_sounds.h"

#include "fpskit/player/readouts.h"
#include "mission/referee/game_master.h"
#include "ui/audio/audio_source.h"

namespace Vornhollow {

void MissionSounds::awake() {
    voice_ = &engine::addVoice(*gameObject(), "MissionVoice");
}

void MissionSounds::play(const std::string& clip) {
    if (engine::AudioSource* source = voice_.get(); source && !clip.empty()) {
        source->clip = clip;
        source->Play();
    }
}

void MissionSounds::update() {
    const bool shown = completeScreen && completeScreen->activeInHierarchy();
    if (shown && !completeShown_) play(completeClip);
    completeShown_ = shown;
    if (const auto* referee = getComponent<GameMaster>()) {
        if (referee->abFail && !failed_) play(failedClip);
        // Following the latch back to 0 lets a second loss sound again.
        failed_ = referee->abFail;
    }
    if (const auto* health = getComponent<fpskit::HealthReadout>()) {
        const float rise = health->hitPoints - health_;
        // The first reading only replaces the starting -1. With the default limit, 60 to 70
        // chimes, 0 to 100 does not.
        if (health_ >= 0 && rise > 0 && rise <= pickupRise) play(pickupClip);
        health_ = health->hitPoints;
    }
}

void MissionSounds::reflect(engine::ClassBuilder<MissionSounds>& c) {
    c.field("completeScreen", &MissionSounds::completeScreen)
        .field("completeClip", &MissionSounds::completeClip)
        .field("failedClip", &MissionSounds::failedClip)
        .field("pickupClip", &MissionSounds::pickupClip)
        .field("pickupRise", &MissionSounds::pickupRise);
}

} // namespace Vornhollow
