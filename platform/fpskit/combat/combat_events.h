#pragma once
// The world's combat events, Box2D's way: arrays owned by the world, filled while a frame runs,
// read after it (in lateUpdate, or by a host once the frame is done) and cleared when the next
// frame begins. Guns and enemies post every shot; the vitals post every hit they take. The HUD,
// the sound, the camera, the effects and the enemies' hearing read them.
//
// The three hooks run at once, as each event is posted, for whoever must act within the frame
// (an effect at the muzzle, a flinch): onShotFired with every shot, onHit with every hit on
// anything, onPlayerHurt with every hit on the player (after onHit).
//
// References are weak: an object destroyed within the frame reads as empty.

#include "engine/core/hook.h"
#include "engine/engine.h"
#include "fpskit/combat/damage.h"
#include "physics/collider.h"
#include "physics/physics.h"

#include <vector>

namespace fpskit {

struct ShotEvent {
    engine::Ref<engine::GameObject> shooter;
    engine::Ref<engine::Component> weapon; // the Gun, or the EnemyBrain
    engine::Vector3 origin;                // where the round's ray starts (the player's eye; an enemy's)
    engine::Vector3 muzzle;                // where the flash shows: the drawn gun's muzzle
    engine::Vector3 direction;             // unit length
    float range = 0;                       // metres the round flies
    float noiseRadius = 0;                 // metres within which it is heard
    bool byPlayer = false;                 // fired by the player's rig
    // What the round struck, if anything within its range.
    bool struck = false;
    engine::Vector3 point, normal;
    engine::Ref<engine::GameObject> struckObject;
    engine::SurfaceKind surface = engine::SurfaceKind::Default; // Dirt for a terrain left Default
    bool hitBody = false; // it struck something that takes damage (a HitEvent follows)

    // Where the round ended: the point struck, else the end of its range.
    engine::Vector3 end() const { return struck ? point : origin + direction * range; }
    // The place on the round's path nearest to `p` (how close it passed).
    engine::Vector3 closestTo(engine::Vector3 p) const;
};

struct HitEvent {
    engine::Ref<engine::GameObject> source; // who dealt it (empty: the world, a script)
    engine::Ref<engine::GameObject> target; // the object of the Damageable hit
    engine::Ref<engine::Component> weapon;
    engine::Vector3 from;      // the source's position when it struck
    engine::Vector3 point;     // where it struck
    engine::Vector3 direction; // the way it travelled
    float amount = 0;          // hit points taken (after the body part's factor)
    BodyPart part = BodyPart::Body;
    bool killed = false;   // this hit took the last hit points
    bool byPlayer = false; // dealt by the player's guns
    bool toPlayer = false; // the target is the player
};

// An enemy calling to the others: it has seen the player, is going round, is reloading, has
// lost a fellow. Enemies within `radius` hear it; the sound plays it at `at`.
enum class CalloutKind { Contact, Flanking, Reloading, ManDown };

struct CalloutEvent {
    engine::Ref<engine::GameObject> speaker;
    CalloutKind kind = CalloutKind::Contact;
    engine::Vector3 at;     // the speaker's position
    engine::Vector3 target; // where it last knew the player to be
    float radius = 25;
};

class CombatEvents : public engine::WorldSystem {
public:
    explicit CombatEvents(engine::World&) {}

    // The current world's events (made on first use), or null without a world.
    static CombatEvents* current();

    // This frame's events, in the order they were posted.
    const std::vector<ShotEvent>& shots() const { return shots_; }
    const std::vector<HitEvent>& hits() const { return hits_; }
    const std::vector<CalloutEvent>& callouts() const { return callouts_; }

    void post(const ShotEvent& shot);
    void post(const HitEvent& hit);
    void post(const CalloutEvent& callout) { callouts_.push_back(callout); }

    static engine::Hook<const ShotEvent&> onShotFired;
    static engine::Hook<const HitEvent&> onHit;
    static engine::Hook<const HitEvent&> onPlayerHurt;

    void beginFrame() override {
        shots_.clear();
        hits_.clear();
        callouts_.clear();
    }

private:
    std::vector<ShotEvent> shots_;
    std::vector<HitEvent> hits_;
    std::vector<CalloutEvent> callouts_;
};

// Posts a shot of `weapon` by `shooter` to the current world's events; `hit` is what its ray
// struck (null: nothing within range), `hitBody` whether that takes damage.
struct ShotPost {
    engine::Vector3 origin, muzzle, direction;
    float range = 0, noiseRadius = 0;
    bool byPlayer = false;
    const engine::RaycastHit* hit = nullptr;
    bool hitBody = false;
};
void postShot(engine::Component& weapon, engine::GameObject* shooter, const ShotPost& post);

} // namespace fpskit
