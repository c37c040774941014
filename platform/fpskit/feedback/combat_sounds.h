#pragma once
// What the fight sounds like, from the world's combat events and the player's rig: the held
// gun's shot, reload and dry click; the marker of a hit (its own for a head and for a kill);
// the enemies' shots, steps and calls from where they are (3-D sources heard by the
// AudioListener on the player's head; an animated enemy's steps as its feet land, from its
// clips' "step" events); the guns' handling as the clips that move them reach it (the
// "magazine_out", "magazine_in", "bolt", "pump" and "shell" events: the player's arms as the
// player's own sounds, an enemy's reload from where it stands), and each spent case landing a
// moment after the player's shot; rounds that pass close or strike near the player; the
// player's steps by speed; and a heartbeat while the player's health is low. A pool of
// AudioSources made when it wakes plays them; headless they are only state, as every source is.
// Put one in the scene (the mission prefab has it).
//
// It draws no random numbers of the world: the fight stays the same with or without it.

#include "engine/engine.h"

#include <string>
#include <vector>

namespace engine {
class AudioSource;
}
namespace animation {
class SkeletonAnimator;
}

namespace fpskit {

class EnemyBrain;
struct CalloutEvent;
struct HitEvent;
struct ShotEvent;

class CombatSounds : public engine::Behaviour {
    VH_COMPONENT(CombatSounds, engine::Behaviour)
public:
    int voices = 16; // sounds at once; the oldest gives way
    std::string hitClip = "hit_marker";
    std::string headClip = "hit_head";
    std::string killClip = "kill_confirm";
    std::string ricochetClip = "ricochet";
    std::string whizClip = "bullet_whiz";
    std::string impactClip = "impact_dirt";
    std::string heartbeatClip = "heartbeat";
    std::string enemyShotClip = "gunshot_rifle";
    // The handling, by the clips' events of the same names ("shell": one pushed into the tube).
    std::string magazineOutClip = "magazine_out";
    std::string magazineInClip = "magazine_in";
    std::string boltClip = "bolt";
    std::string pumpClip = "pump";
    std::string shellClip = "shell_load";
    std::string casingClip = "shell_casing"; // a spent case landing, the held gun's casingDelay after a shot
    std::vector<std::string> stepClips{"footstep_1", "footstep_2", "footstep_3", "footstep_4"};
    // By CalloutKind: Contact, Flanking, Reloading, ManDown.
    std::vector<std::string> calloutClips{"callout_contact", "callout_flanking", "callout_reloading",
                                          "callout_mandown"};
    float hearing = 70;          // metres at which a 3-D sound has faded out
    float lowHealth = 25;        // hit points below which the heart beats
    float enemyStepsWithin = 25; // metres: nearer enemies' steps and reloads are heard

    // Read: sounds started so far, and the clip of the last one; the last handling sound (a
    // magazine, bolt, pump, shell or case) and whether it came from the world (tests).
    int played = 0;
    std::string lastClip, lastHandling;
    bool lastHandlingSpatial = false;

    static void reflect(engine::ClassBuilder<CombatSounds>& c);

protected:
    void awake() override;
    void lateUpdate() override;
    void onDestroy() override;

private:
    struct Walker {
        engine::Ref<EnemyBrain> brain;
        float stride = 0; // metres since its last step
    };
    // Plays `clip` once, from `at` when `spatial` (else as the player's own), at `volume`.
    void play(const std::string& clip, float volume, bool spatial, engine::Vector3 at = {}, float pitch = 1);
    void onShot(const ShotEvent& shot, engine::Vector3 ear);
    void onHit(const HitEvent& hit);
    void onCallout(const CalloutEvent& call);
    void onClipEvent(animation::SkeletonAnimator& animator, const std::string& name);
    const std::string* handlingClip(const std::string& event) const;
    void handle(const std::string& clip, bool spatial, engine::Vector3 at);
    void playerSounds(float dt);
    void enemySteps(float dt, engine::Vector3 ear);
    float variation(); // a pitch near 1, different each time, without the world's random numbers

    std::vector<engine::Ref<engine::AudioSource>> pool_;
    size_t next_ = 0;
    engine::Ref<engine::AudioSource> heart_;
    std::vector<Walker> walkers_;
    std::vector<engine::Vector3> landed_; // animated enemies' feet down since the last frame's sounds
    struct Handled {
        const std::string* clip;
        bool spatial;
        engine::Vector3 at;
    };
    std::vector<Handled> handled_; // handling events since the last frame's sounds
    float casingAt_ = -1;          // game time the held gun's last case lands (< 0: none owed)
    int casingShots_ = 0;          // the held gun's shots when its case was last owed
    uint64_t stepToken_ = 0;
    float playerStride_ = 0;
    int steps_ = 0;
    uint32_t varied_ = 0;
    float lastCallout_ = -1e9f, lastRicochet_ = -1e9f;
    bool wasReloading_ = false;
    int dryFires_ = 0;
    const void* heldGun_ = nullptr;
};

} // namespace fpskit
