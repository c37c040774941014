#pragma once
// The mission's sounds beside the fight's: the fanfare when the level-complete screen comes,
// the failed phrase when the referee calls a loss, and the pickup chime when a health kit
// raises the player's health. On the mission prefab's root, beside the referee; it plays
// through a source of its own, so the screens' button sounds are left alone.

#include "engine/engine.h"

#include <string>

namespace engine {
class AudioSource;
}

namespace Vornhollow {

class MissionSounds : public engine::Behaviour {
    VH_COMPONENT(MissionSounds, engine::Behaviour)
public:
    engine::Ref<engine::GameObject> completeScreen;
    std::string completeClip = "level_complete";
    std::string failedClip = "level_failed";
    std::string pickupClip = "pickup";
    // A rise of the health display by at most this much is a pickup (a revive raises it more).
    float pickupRise = 10.01f;

    static void reflect(engine::ClassBuilder<MissionSounds>& c);

protected:
    void awake() override;
    void update() override;

private:
    void play(const std::string& clip);

    engine::Ref<engine::AudioSource> voice_;
    bool completeShown_ = false;
    int failed_ = 0;
    float health_ = -1;
};

} // namespace Vornhollow
