/*
 * Turns shots, hits, callouts and clip events into plays on a fixed ring of audio sources. Clip
 * events come in through a hook and are only queued, in handled_ and landed_. lateUpdate finds
 * where the ear is, plays the combat events, drains the queues and then compares the player's gun,
 * motion and health with what was saved the frame before. Everything goes through play to the ring
 * except the heartbeat, which has a looping source of its own.
 */
#include "fpskit/feedback/combat_sounds.h"

#include "animation/skeleton_animator.h"
#include "fpskit/combat/combat_events.h"
#include "fpskit/enemies/enemy_brain.h"
#include "fpskit/navigation/navigation.h"
#include "fpskit/player/player_arms.h"
#include "fpskit/player/player_motor.h"
#include "fpskit/player/player_vitals.h"
#include "fpskit/weapons/weapon_manager.h"
#include "ui/audio/audio_listener.h"
#include "ui/audio/audio_source.h"

#include <cmath>

namespace fpskit {

using engine::Vector3;

namespace {
constexpr float CloseRound = 3;           // metres from the player's head: a round passing is heard
constexpr float CloseStrike = 5;          // metres: a round striking is heard whining off
constexpr float StrikeInterval = 0.3f;    // seconds between two such
constexpr float HeardCallInterval = 1.2f; // seconds between two calls heard
constexpr float PlayerStride = 1.7f;      // metres between the player's steps (a run's are longer)
constexpr float EnemyStride = 1.5f;

} // namespace

void CombatSounds::awake() {
    engine::World* world = engine::World::current();
    // With no world nothing is bound and the pool stays empty, which play takes as a reason to
    // return.
    if (!world) return;
    // An animated enemy's steps come from its feet (the walk and run clips' "step" events), the
    // guns' handling from the clips that work them.
    stepToken_ = animation::SkeletonAnimator::onEvent.bind(
        [this](animation::SkeletonAnimator& a, const animation::PlayedEvent& e) {
            onClipEvent(a, e.event->name);
        });
    auto voice = [&](const std::string& name) {
        // Each source gets a child object of its own, so play can move one sound into place
        // without shifting the others.
        engine::GameObject* o = world->createObject(name, gameObject());
        auto* source = o->addComponent<engine::AudioSource>();
        source->playOnAwake = false;
        source->maxDistance = hearing;
        return source;
    };
    for (int i = 0; i < std::max(voices, 1); ++i) pool_.emplace_back(voice("Voice" + std::to_string(i + 1)));
    handled_.reserve(16); // a frame's handling events: none grows it in a fight
    landed_.reserve(16);
    // Kept out of pool_, so the ring never cuts the heartbeat off to reuse its source.
    engine::AudioSource* heart = voice("Heartbeat");
    heart->clip = heartbeatClip;
    heart->loop = true;
    heart_ = heart;
}

void CombatSounds::onDestroy() {
    // The bound lambda captures this, so it must be gone before the object is. A token of 0 means
    // awake never bound it.
    if (stepToken_) animation::SkeletonAnimator::onEvent.unbind(stepToken_);
}

float CombatSounds::variation() {
    // A hash of a counter: small steps either side of 1, the same every run.
    uint32_t h = ++varied_ * 0x9E3779B1u;
    // Folds the high bits down, since only the low 16 are used in the end.
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    // Maps 0 to 65535 onto 0.95 to 1.05.
    return 0.95f + 0.1f * static_cast<float>(h & 0xFFFF) / 65535.0f;
}

void CombatSounds::play(const std::string& clip, float volume, bool spatial, Vector3 at, float pitch) {
    // An empty clip name silences that sound without using up a voice.
    if (clip.empty() || pool_.empty()) return;
    engine::AudioSource* source = pool_[next_].get();
    // Moves on before the null check, so a source that is gone costs one sound and the next play
    // tries another. With 16 voices the 17th sound takes over the first one's source, finished or
    // not.
    next_ = (next_ + 1) % pool_.size();
    if (!source) return;
    source->clip = clip;
    source->setVolume(volume);
    source->setPitch(pitch);
    // Every setting is written on each play, because the same source may have served a sound of
    // the other kind just before.
    source->spatialBlend = spatial ? 1.0f : 0.0f;
    source->minDistance = spatial ? 3.0f : 1.0f;
    source->maxDistance = hearing;
    if (spatial) source->transform().setPosition(at);
    source->Play();
    ++played;
    lastClip = clip;
}

// Hands out the address of the member itself, which Handled keeps until lateUpdate reads it. Null
// means the event is not a handling one.
const std::string* CombatSounds::handlingClip(const std::string& event) const {
    if (event == "magazine_out") return &magazineOutClip;
    if (event == "magazine_in") return &magazineInClip;
    if (event == "bolt") return &boltClip;
    if (event == "pump") return &pumpClip;
    if (event == "shell") return &shellClip;
    return nullptr;
}

void CombatSounds::onClipEvent(animation::SkeletonAnimator& animator, const std::string& name) {
    const EnemyBrain* brain = animator.getComponent<EnemyBrain>();
    const bool living = brain && brain->state != EnemyState::Dead;
    if (name == "step") {
        // The position is taken now, when the foot lands; range is judged later in enemySteps,
        // once the ear is known.
        if (living) landed_.push_back(animator.transform().position());
        return;
    }
    const std::string* clip = handlingClip(name);
    if (!clip) return;
    // The player's arms are looked for first and need no position; other animators count only with
    // a living EnemyBrain.
    if (animator.getComponent<PlayerArms>())
        handled_.push_back({clip, false, {}});
    else if (living) // at its hands, about chest high
        handled_.push_back({clip, true, animator.transform().position() + Vector3{0, 1.3f, 0}});
}

void CombatSounds::handle(const std::string& clip, bool spatial, Vector3 at) {
    // A case is told by the address of casingClip, not its text, so callers must pass the member
    // and not a copy. It plays at 0.3, an enemy's handling at 0.55 and the player's at 0.6.
    play(clip, &clip == &casingClip ? 0.3f : spatial ? 0.55f : 0.6f, spatial, at, variation());
    lastHandling = clip;
    lastHandlingSpatial = spatial;
}

void CombatSounds::onShot(const ShotEvent& shot, Vector3 ear) {
    if (shot.byPlayer) {
        const engine::Component* weapon = shot.weapon.get();
        // The type is checked before the cast. A weapon that is gone or is no Gun leaves null, and
        // the shot falls back to enemyShotClip.
        const Gun* gun =
            weapon && weapon->type().isA(Gun::staticType()) ? static_cast<const Gun*>(weapon) : nullptr;
        play(gun ? gun->shotClip : enemyShotClip, 0.9f, false, {}, variation());
        // Where it struck, unless it struck a body (the marker says so).
        if (shot.struck && !shot.hitBody)
            play(shot.surface == engine::SurfaceKind::Metal ? ricochetClip : impactClip, 0.35f, true,
                 shot.point);
        return;
    }
    // Pitched lower than the player's own: with the variation it lies between about 0.87 and 0.97.
    play(enemyShotClip, 0.85f, true, shot.origin, 0.92f * variation());
    if (shot.hitBody) return; // it struck the player: the hurt is its own cue
    // A miss that passes by the player's head, or strikes close to it.
    const Vector3 closest = shot.closestTo(ear);
    const float now = engine::Time::time();
    // One shot gives a whiz or a ricochet, never both, and the whiz wins. Only the ricochet is
    // held to an interval.
    if (Vector3::Distance(ear, closest) < CloseRound) {
        play(whizClip, 0.7f, true, closest, variation());
    } else if (shot.struck && Vector3::Distance(shot.point, ear) < CloseStrike &&
               now - lastRicochet_ > StrikeInterval) {
        lastRicochet_ = now;
        play(ricochetClip, 0.6f, true, shot.point, variation());
    }
}

void CombatSounds::onHit(const HitEvent& hit) {
    if (!hit.byPlayer) return;
    // A kill is asked about first, so a deadly head shot plays killClip and not headClip.
    if (hit.killed)
        play(killClip, 0.9f, false);
    else
        play(hit.part == BodyPart::Head ? headClip : hitClip, 0.8f, false);
}

void CombatSounds::onCallout(const CalloutEvent& call) {
    const auto kind = static_cast<size_t>(call.kind);
    const float now = engine::Time::time();
    // A kind with no clip is dropped before lastCallout_ is set, so it does not hold back the next
    // call. Calls that come too soon are dropped too, not queued.
    if (kind >= calloutClips.size() || now - lastCallout_ < HeardCallInterval) return;
    lastCallout_ = now;
    play(calloutClips[kind], 1.0f, true, call.at + Vector3{0, 1.6f, 0});
}

void CombatSounds::playerSounds(float dt) {
    PlayerVitals* player = PlayerVitals::find();
    if (!player) return;
    const auto* weapons = player->getComponent<WeaponManager>();
    const Gun* gun = weapons ? weapons->currentGun() : nullptr;
    // Copying the new gun's counters keeps its earlier shots and dry clicks from sounding as new
    // ones, and a gun taken up in mid-reload stays quiet. A case still owed by the old gun is
    // forgotten.
    if (gun != heldGun_) { // another gun: its state starts afresh
        heldGun_ = gun;
        wasReloading_ = gun && gun->reloading;
        dryFires_ = gun ? gun->dryFires : 0;
        casingShots_ = gun ? gun->shotsFired : 0;
        casingAt_ = -1;
    }
    if (gun) {
        // Arms that animate the reload sound it from their clip; without them, one clip for it all.
        if (gun->reloading && !wasReloading_) {
            const auto* arms = player->gameObject()->getComponentInChildren<PlayerArms>();
            if (!arms || !arms->animates()) play(gun->reloadClip, 0.8f, false);
        }
        // Compares for a difference, so several dry clicks between two frames make one sound.
        if (gun->dryFires != dryFires_) play(gun->dryFireClip, 0.8f, false);
        wasReloading_ = gun->reloading;
        dryFires_ = gun->dryFires;
        // The spent case lands a moment after the shot; in a burst, one a casingDelay.
        const float now = engine::Time::time();
        if (gun->shotsFired != casingShots_) {
            casingShots_ = gun->shotsFired;
            // Further shots do not push a pending case back: with a delay of 0.5 s and shots at 0,
            // 0.1 and 0.2 s, one case lands at 0.5. A negative casingDelay means the gun drops
            // none.
            if (casingAt_ < 0 && gun->casingDelay >= 0) casingAt_ = now + gun->casingDelay;
        }
        if (casingAt_ >= 0 && now >= casingAt_) {
            casingAt_ = -1;
            handle(casingClip, false, {});
        }
    }
    if (const auto* motor = player->getComponent<PlayerMotor>();
        motor && motor->grounded && !player->dead()) {
        const float speed = flat(motor->velocity).magnitude();
        playerStride_ += speed * dt;
        // At 3.4 m/s a step falls every half second; sprinting stretches the stride to 2.21 m.
        const float stride = PlayerStride * (motor->sprinting ? 1.3f : 1.0f);
        if (speed > 0.5f && playerStride_ >= stride) {
            // Starts from 0 instead of carrying the rest over, so one long frame gives one step
            // and not a string of them.
            playerStride_ = 0;
            // 3.5 m/s gives 0.5; the volume bottoms out below 1.75 m/s and tops out from 4.9 m/s.
            const float loud = engine::Mathf::Clamp(speed / 7, 0.25f, 0.7f);
            play(stepClips.empty() ? "" : stepClips[static_cast<size_t>(steps_++) % stepClips.size()], loud,
                 false, {}, variation());
        }
    }
    // The heart: from lowHealth down, louder as it falls; quiet once dead.
    if (engine::AudioSource* heart = heart_.get()) {
        // Not through a pause or a result screen (time stands still there).
        const bool beats = !player->dead() && player->hitPoints < lowHealth && lowHealth > 0 &&
                           engine::Time::timeScale() > 0;
        if (beats) {
            // With lowHealth at 25, 10 hit points give 0.45 + 0.55 * 0.6 = 0.78. The lowHealth > 0
            // test in beats keeps this division sound.
            heart->setVolume(0.45f + 0.55f * (1 - player->hitPoints / lowHealth));
            // The volume follows health every frame, but Play is called only when silent, or the
            // loop would restart each frame.
            if (!heart->isPlaying()) heart->Play();
        } else if (heart->isPlaying()) {
            heart->Stop();
        }
    }
}

void CombatSounds::enemySteps(float dt, Vector3 ear) {
    engine::World* world = engine::World::current();
    if (!world) return;
    // A Ref to a destroyed enemy tests false, so its walker goes before the search below.
    std::erase_if(walkers_, [](const Walker& w) { return !w.brain; });
    for (const Vector3& feet : landed_)
        if (Vector3::Distance(feet, ear) <= enemyStepsWithin)
            play(stepClips.empty() ? "" : stepClips[static_cast<size_t>(steps_++) % stepClips.size()], 0.45f,
                 true, feet, 0.9f * variation());
    landed_.clear();
    world->forEach<EnemyBrain>([&](EnemyBrain& brain) {
        if (brain.state == EnemyState::Dead || brain.moveSpeed < 0.5f) return;
        // Without this an animated enemy would be heard twice, once from landed_ and once by
        // distance.
        if (brain.getComponent<animation::SkeletonAnimator>()) return; // its feet tell
        const Vector3 feet = brain.transform().position();
        if (Vector3::Distance(feet, ear) > enemyStepsWithin) return;
        Walker* w = nullptr;
        for (Walker& k : walkers_)
            if (k.brain.get() == &brain) w = &k;
        if (!w) {
            walkers_.push_back({&brain, 0});
            // Taken after push_back, since growing the vector may move its elements.
            w = &walkers_.back();
        }
        // Enemies without an animator step by distance: at a moveSpeed of 3, one every half
        // second. Out of earshot the count stands still, as the range test above returns first.
        w->stride += brain.moveSpeed * dt;
        if (w->stride < EnemyStride) return;
        w->stride = 0;
        play(stepClips.empty() ? "" : stepClips[static_cast<size_t>(steps_++) % stepClips.size()], 0.45f,
             true, feet, 0.9f * variation());
    });
}

void CombatSounds::lateUpdate() {
    const float dt = engine::Time::deltaTime();
    const engine::AudioListener* listener = engine::AudioListener::main();
    Vector3 ear;
    if (listener)
        ear = listener->transform().position();
    else if (PlayerVitals* player = PlayerVitals::find())
        ear = player->transform().position() + Vector3{0, 1.6f, 0};
    if (const CombatEvents* events = CombatEvents::current()) {
        for (const ShotEvent& shot : events->shots()) onShot(shot, ear);
        for (const HitEvent& hit : events->hits()) onHit(hit);
        for (const CalloutEvent& call : events->callouts()) onCallout(call);
    }
    for (const Handled& h : handled_)
        if (!h.spatial || Vector3::Distance(h.at, ear) <= enemyStepsWithin) handle(*h.clip, h.spatial, h.at);
    // Cleared whether played or out of earshot, so nothing old is heard when the enemy comes
    // nearer.
    handled_.clear();
    // Runs even when dt is 0, because that is how the heartbeat gets stopped in a pause.
    // enemySteps waits, and landed_ keeps its entries until time moves again.
    playerSounds(dt);
    if (dt > 0) enemySteps(dt, ear);
}

void CombatSounds::reflect(engine::ClassBuilder<CombatSounds>& c) {
    // The last four fields are results written by play and handle, not settings.
    c.field("voices", &CombatSounds::voices)
        .field("hitClip", &CombatSounds::hitClip)
        .field("headClip", &CombatSounds::headClip)
        .field("killClip", &CombatSounds::killClip)
        .field("ricochetClip", &CombatSounds::ricochetClip)
        .field("whizClip", &CombatSounds::whizClip)
        .field("impactClip", &CombatSounds::impactClip)
        .field("heartbeatClip", &CombatSounds::heartbeatClip)
        .field("enemyShotClip", &CombatSounds::enemyShotClip)
        .field("magazineOutClip", &CombatSounds::magazineOutClip)
        .field("magazineInClip", &CombatSounds::magazineInClip)
        .field("boltClip", &CombatSounds::boltClip)
        .field("pumpClip", &CombatSounds::pumpClip)
        .field("shellClip", &CombatSounds::shellClip)
        .field("casingClip", &CombatSounds::casingClip)
        .field("stepClips", &CombatSounds::stepClips)
        .field("calloutClips", &CombatSounds::calloutClips)
        .field("hearing", &CombatSounds::hearing)
        .field("lowHealth", &CombatSounds::lowHealth)
        .field("enemyStepsWithin", &CombatSounds::enemyStepsWithin)
        .field("played", &CombatSounds::played)
        .field("lastClip", &CombatSounds::lastClip)
        .field("lastHandling", &CombatSounds::lastHandling)
        .field("lastHandlingSpatial", &CombatSounds::lastHandlingSpatial);
}

} // namespace fpskit
