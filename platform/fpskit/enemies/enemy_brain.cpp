// The brain's perception and its states of peace; the fight is in enemy_brain_fight.cpp, the
// rifle in enemy_brain_fire.cpp.
#include "fpskit/enemies/enemy_brain.h"

#include "fpskit/combat/combat_events.h"
#include "fpskit/combat/combat_settings.h"
#include "fpskit/enemies/enemy_vitals.h"
#include "fpskit/navigation/navigation.h"
#include "fpskit/navigation/tactics.h"
#include "fpskit/player/player_vitals.h"
#include "physics/physics.h"

#include <cmath>

namespace fpskit {

using engine::Mathf;
using engine::Quaternion;
using engine::Vector3;

namespace {
constexpr float SearchTurn = 90;  // degrees per second while looking around
constexpr float UnderFireFor = 3; // seconds a near miss or a hit keeps it under fire
constexpr float NearMiss = 2;     // metres from its body a round passes to count
constexpr float CallInterval = 4; // seconds at least between two of its calls
// Serves both for the point it looks at on the target and for its own chest when judging near
// misses, so a change moves both.
constexpr float BrainChestHeight = 1.2f;

} // namespace

void EnemyBrain::HearShot(Vector3 where, float radius) {
    // A fighting brain ignores noise, because going to Alert would make it give up its cover and
    // its fight.
    if (!hearsShots || !isActiveAndEnabled() || state == EnemyState::Dead || fighting()) return;
    if (Vector3::Distance(transform().position(), where) > radius) return;
    // Set even when it is already alert: goTo() then does nothing, but the walk turns to the newer
    // place.
    lastSeen_ = where;
    goTo(EnemyState::Alert);
}

void EnemyBrain::BroadcastShot(Vector3 where, float radius) {
    if (engine::World* world = engine::World::current())
        world->forEach<EnemyBrain>([&](EnemyBrain& brain) { brain.HearShot(where, radius); });
}

// These four states share the rules for a fight: sight all round, no reaction to noise or calls,
// and a return to the post when the target is gone. goTo() copies the answer into engaged.
bool EnemyBrain::fighting() const {
    return state == EnemyState::Chase || state == EnemyState::Cover || state == EnemyState::Flank ||
           state == EnemyState::Retreat;
}

void EnemyBrain::start() {
    fronts_.reserve(32); // more fighters than a level holds: a decision never grows it
    vitals_ = getComponent<EnemyVitals>();
    if (!vitals_)
        engine::Log::warning("EnemyBrain on \"" + gameObject()->path() +
                             "\" has no EnemyVitals: it cannot be hurt");
    startHitPoints_ = vitals_ ? std::max(vitals_->hitPoints, 1.0f) : 100;
    const DifficultyScale& scale = difficultyScale(CombatSettings::currentDifficulty());
    // The scales are multiplied into the fields themselves, so running this twice would apply them
    // twice. On easy, a reactionTime of 0.5 becomes 0.8; on normal, an accuracy of 0.95 would
    // reach 1.045 and is held at 1.
    reactionTime *= scale.reaction;
    peekWindUp *= scale.reaction;
    accuracy = Mathf::Clamp01(accuracy * scale.accuracy);
    scaleDamage_ = scale.damage;
    flankers_ = scale.flankers;
    roundsLeft = magazineSize;
    // Where it stands now becomes its post: Return walks back here and Idle turns to this facing.
    post_ = transform().position();
    postFacing_ = transform().rotation();
    state = patrolPoints.empty() ? EnemyState::Idle : EnemyState::Patrol;
    stateTime_ = startTime_ = engine::Time::time();
    if (Navigation* nav = Navigation::current()) nav->requestBuild();
}

// Gives up its place in the crowd and in the tactics, then clears the cover fields so that they
// don't name a point it has let go. The state itself stays as it was.
void EnemyBrain::onDisable() {
    mover_.leave();
    if (Tactics* tactics = Tactics::current()) tactics->leave(this);
    coverPoint = -1;
    hidden = false;
}

engine::GameObject* EnemyBrain::targetObject() {
    // The player is looked up only while no target is set, so one assigned beforehand is kept.
    if (!target)
        if (PlayerVitals* player = PlayerVitals::find()) target = player->gameObject();
    engine::GameObject* t = target.get();
    if (!t || !t->activeInHierarchy()) return nullptr;
    const Damageable* d = Damageable::of(t);
    // A target without a Damageable, or with no hit points left, counts as none. Whether it can be
    // seen plays no part here; that is for sense().
    return d && d->alive() ? t : nullptr;
}

Vector3 EnemyBrain::eye() const {
    return transform().position() + Vector3{0, eyeHeight, 0};
}

Vector3 EnemyBrain::aimPoint(engine::GameObject& t) const {
    // The chest of an upright body standing on the object's origin.
    return t.transform().position() + Vector3{0, BrainChestHeight, 0};
}

// Decides seesTarget afresh by range, angle and one ray. fieldOfView is the whole angle, so 120
// allows 60 to either side.
void EnemyBrain::sense(engine::GameObject* t) {
    // The last answer is kept so that coming back into view can be told from staying in view; only
    // the former adds the wind-up.
    const bool saw = seesTarget;
    seesTarget = false;
    if (!t) return;
    const Vector3 from = eye();
    const Vector3 to = aimPoint(*t);
    const Vector3 line = to - from;
    const float distance = line.magnitude();
    if (distance > sightRange || distance < 1e-4f) return;
    // Fighting, it keeps track all around; otherwise only within its field of view.
    if (!fighting() && Vector3::Angle(transform().forward(), line) > fieldOfView * 0.5f) return;
    engine::RaycastHit hit;
    // The ray reaches 0.5 beyond the aim point, and the first thing it strikes must belong to the
    // target. A wall in between, or no hit at all, means not seen.
    if (!engine::Physics::Raycast(from, line, distance + 0.5f, hitMask, hit)) return;
    if (!hit.gameObject->isChildOf(t)) return;
    seesTarget = true;
    const float now = engine::Time::time();
    // Back in sight (out of cover, round a corner): a moment to take aim again.
    if (!saw) windUpUntil_ = std::max(windUpUntil_, now + peekWindUp);
    // The first sighting starts the fight through spotted(), so from the next update the field of
    // view no longer limits it.
    if (!fighting()) spotted(t->transform().position(), true);
    lastSeen_ = t->transform().position();
    lastSeenTime_ = now;
    if (Tactics* tactics = Tactics::current()) tactics->noteEngaged(this, transform().position());
}

// Starts a fight from a known position. `seen` is false when it was only hit, and then no contact
// call goes out.
void EnemyBrain::spotted(Vector3 where, bool seen) {
    const float now = engine::Time::time();
    // Must come before call(), which sends lastSeen_ to the others as the target's place.
    lastSeen_ = where;
    lastSeenTime_ = now;
    spottedTime_ = now;
    revealed_ = false;
    goTo(EnemyState::Chase);
    if (seen) call(static_cast<int>(CalloutKind::Contact));
}

void EnemyBrain::call(int kind) {
    const float now = engine::Time::time();
    // One timer serves all kinds of call: after a contact call at second 10, a flanking call at
    // second 12 is dropped, not delayed.
    if (now < nextCall_) return;
    CombatEvents* events = CombatEvents::current();
    if (!events) return;
    // Moved on only once there are events to post to, so a call that could not go out does not use
    // up the interval.
    nextCall_ = now + CallInterval;
    CalloutEvent c;
    c.speaker = gameObject();
    c.kind = static_cast<CalloutKind>(kind);
    c.at = transform().position();
    c.target = lastSeen_;
    c.radius = calloutRadius;
    events->post(c);
}

void EnemyBrain::hearCall(const CalloutEvent& c) {
    // Its own calls come back through the same event list and must be skipped. Death is not tested
    // here, as lateUpdate() has already returned for a dead brain.
    if (c.speaker.get() == gameObject() || fighting()) return;
    if (Vector3::Distance(transform().position(), c.at) > c.radius) return;
    // A fellow has seen the player: it comes to where the player was.
    lastSeen_ = c.target;
    goTo(EnemyState::Alert);
}

// Works through the frame's events, hits first. A hit with a source starts the fight, after which
// the shots and calls below can no longer pull it down to Alert. The action is chosen last, from
// the state that results.
void EnemyBrain::lateUpdate() {
    if (state == EnemyState::Dead) return;
    CombatEvents* events = CombatEvents::current();
    if (!events) return;
    const float now = engine::Time::time();
    const Vector3 chest = transform().position() + Vector3{0, BrainChestHeight, 0};
    for (const HitEvent& hit : events->hits()) {
        // Hits on others matter only when they kill close by during a fight; the rest of the loop
        // body is for hits on itself.
        if (hit.target.get() != gameObject()) {
            // A fellow fell near it.
            if (hit.killed && fighting() && Vector3::Distance(hit.point, chest) < calloutRadius)
                call(static_cast<int>(CalloutKind::ManDown));
            continue;
        }
        hitPart = hit.part;
        hitUntil_ = now + flinchTime;
        underFireUntil_ = now + UnderFireFor;
        holdFire = false;
        // Shot at: it knows where from, whether it saw the shooter or not.
        if (hit.source) {
            if (!fighting())
                spotted(hit.source->transform().position(), false);
            else if (!seesTarget)
                lastSeen_ = hit.source->transform().position();
        }
    }
    for (const ShotEvent& shot : events->shots()) {
        if (!shot.byPlayer) continue; // its fellows' fire tells it nothing new
        holdFire = false;             // the player opened the fight
        // Measured to the nearest point of the shot's path, so a round passing 1.5 from the chest
        // counts even if it lands far off. One at second 20 keeps it under fire until 23.
        if (Vector3::Distance(chest, shot.closestTo(chest)) < NearMiss) underFireUntil_ = now + UnderFireFor;
        HearShot(shot.origin, shot.noiseRadius);
    }
    for (const CalloutEvent& c : events->callouts()) hearCall(c);
    setAction(currentAction());
}

// The order of the tests is the order of priority: a flinch hides firing, and a reload on the move
// shows as Reload, not Walk.
EnemyAction EnemyBrain::currentAction() const {
    const float now = engine::Time::time();
    if (state == EnemyState::Dead) return EnemyAction::Dead;
    if (now < hitUntil_) return EnemyAction::Hit;
    if (now < fireUntil_) return EnemyAction::Fire;
    if (reloading()) return EnemyAction::Reload;
    // The line between walking and running is halfway between the two speeds: with 2 and 4, a
    // speed of 3 still walks and 3.1 runs.
    if (moving_) return moveSpeed > (walkSpeed + runSpeed) * 0.5f ? EnemyAction::Run : EnemyAction::Walk;
    if (hidden) return EnemyAction::Cover;
    if (fighting() && seesTarget) return EnemyAction::Aim;
    return EnemyAction::Idle;
}

void EnemyBrain::setAction(EnemyAction next) {
    // Returning early keeps actionSince at the moment the action began.
    if (action == next) return;
    action = next;
    actionSince = engine::Time::time();
}

void EnemyBrain::goTo(EnemyState next) {
    // Entering the same state again does nothing, so its clock and its claims are kept.
    if (state == next) return;
    exit(state);
    // Set between exit() and enter(), so that engaged and whatever enter() calls see the new
    // state.
    state = next;
    engaged = fighting();
    stateTime_ = engine::Time::time();
    enter(next);
}

void EnemyBrain::enter(EnemyState s) {
    mover_.stop();
    waiting_ = false;
    // A claimed cover point lasts only while moving between Cover and Retreat; entering another
    // state releases it for others.
    if (s != EnemyState::Cover && s != EnemyState::Retreat) {
        if (Tactics* tactics = Tactics::current()) tactics->release(this);
        coverPoint = -1;
    }
    hidden = false;
    peeking_ = false;
    if (s == EnemyState::Cover) {
        blindPeeks_ = 0;
        phaseUntil_ = 0;
    }
    if (s == EnemyState::Flank) {
        // Paired with exit(), which clears the flag, so the flanking mark lasts exactly as long as
        // the state.
        if (Tactics* tactics = Tactics::current()) tactics->setFlanking(this, true);
        call(static_cast<int>(CalloutKind::Flanking));
    }
    if (s == EnemyState::Retreat) retreated_ = true;
    if (s == EnemyState::Dead) {
        mover_.leave();
        if (Tactics* tactics = Tactics::current()) tactics->leave(this);
    }
}

void EnemyBrain::exit(EnemyState s) {
    if (s == EnemyState::Flank)
        if (Tactics* tactics = Tactics::current()) tactics->setFlanking(this, false);
}

void EnemyBrain::faceHeading(Quaternion heading, float dt) {
    // Turns by at most turnSpeed times dt: at 180 degrees per second and 0.02 seconds, 3.6
    // degrees.
    transform().setRotation(Quaternion::RotateTowards(transform().rotation(), heading, turnSpeed * dt));
}

void EnemyBrain::faceTowards(Vector3 point, float dt) {
    const Vector3 d = flat(point - transform().position());
    // Standing on the point leaves no direction to look in, so the heading is kept.
    if (d.sqrMagnitude() < 1e-6f) return;
    faceHeading(Quaternion::LookRotation(d), dt);
}

bool EnemyBrain::walkTowards(Vector3 goal, float speed, float dt, float stopAt, bool faceMove) {
    const bool arrived = mover_.walk(transform(), goal, speed, stopAt);
    // Only ever switched on here; update() clears it before each round of thinking.
    moving_ = moving_ || (!arrived && mover_.moved());
    Vector3 corner;
    // It turns to the heading the mover gives rather than to the goal, which may lie behind a
    // wall. Pass faceMove as false to keep the body turned elsewhere while it walks.
    if (!arrived && faceMove && mover_.heading(corner)) faceTowards(corner, dt);
    return arrived;
}

// Runs one step of the present state. A change made by goTo() takes effect at once, but the new
// state's own step waits for the next update.
void EnemyBrain::think(engine::GameObject* t, float dt) {
    const float now = engine::Time::time();
    switch (state) {
    case EnemyState::Idle:
        // Up to 1 away from the post is tolerated, so a small shove does not send it walking back.
        if (Vector3::Distance(flat(transform().position()), flat(post_)) > 1) {
            goTo(EnemyState::Return);
            break;
        }
        faceHeading(postFacing_, dt);
        break;
    case EnemyState::Patrol: {
        if (patrolPoints.empty()) {
            goTo(EnemyState::Idle);
            break;
        }
        // Keeps the index valid if the list has become shorter: 3 with two points left becomes 1.
        patrolIndex_ %= static_cast<int>(patrolPoints.size());
        const auto& point = patrolPoints[static_cast<size_t>(patrolIndex_)];
        if (waiting_) {
            if (now >= waitUntil_) {
                waiting_ = false;
                patrolIndex_ = (patrolIndex_ + 1) % static_cast<int>(patrolPoints.size());
                mover_.stop();
            }
            break;
        }
        // An empty entry counts as reached, so the patrol waits and goes on to the next point
        // instead of getting stuck.
        if (!point || walkTowards(point->position(), walkSpeed, dt)) {
            waiting_ = true;
            // The wait varies by a quarter either way, so a patrolWait of 2 lasts from 1.5 to 2.5
            // seconds.
            waitUntil_ = now + patrolWait * engine::Random::Range(0.75f, 1.25f);
        }
        break;
    }
    case EnemyState::Alert:
        // Goes to see where the shot (or the call) came from.
        if (walkTowards(lastSeen_, runSpeed, dt, 2)) goTo(EnemyState::Search);
        break;
    case EnemyState::Chase:
    case EnemyState::Cover:
    case EnemyState::Retreat:
    case EnemyState::Flank:
        // Null means the target is gone, dead or inactive, not merely out of sight; a hidden
        // target still reaches the fight code.
        if (!t) {
            goTo(EnemyState::Return);
            break;
        }
        if (state == EnemyState::Chase)
            fight(*t, dt);
        else if (state == EnemyState::Flank)
            goRound(*t, dt);
        else
            holdCover(*t, dt);
        break;
    case EnemyState::Search:
        // At 90 degrees per second a searchTime of 4 makes one full turn. sense() runs before each
        // step, so the view sweeps round with the body.
        transform().Rotate(Vector3{0, SearchTurn * dt, 0}, engine::Space::World);
        if (now - stateTime_ >= searchTime) goTo(EnemyState::Return);
        break;
    case EnemyState::Return:
        if (walkTowards(post_, walkSpeed, dt)) {
            // One step of turning only; Idle finishes the turn in later updates, while Patrol
            // walks on at once.
            faceHeading(postFacing_, dt);
            goTo(patrolPoints.empty() ? EnemyState::Idle : EnemyState::Patrol);
        }
        break;
    case EnemyState::Dead:
        break;
    }
}

void EnemyBrain::update() {
    if (state == EnemyState::Dead) return;
    // Death is noticed here by asking the vitals. The action must be set on the spot, since
    // lateUpdate() skips a dead brain and would leave the old one standing.
    if (vitals_ && vitals_->dead()) {
        goTo(EnemyState::Dead);
        seesTarget = false;
        moveSpeed = 0;
        setAction(EnemyAction::Dead);
        return;
    }
    const float dt = engine::Time::deltaTime();
    // With no time passing nothing is sensed or decided; written this way round, the test also
    // rejects a NaN.
    if (!(dt > 0)) return;
    const float now = engine::Time::time();
    // A negative reloadDone_ means that no reload is running. The magazine fills only when the
    // time is up.
    if (reloadDone_ >= 0 && now >= reloadDone_) {
        roundsLeft = magazineSize;
        reloadDone_ = -1;
    }
    engine::GameObject* t = targetObject();
    moving_ = false;
    // Comes before think() so that decisions rest on what is seen in this update.
    sense(t);
    think(t, dt);
    // The crowd moves the body at the end of the frame: its speed is the crowd's.
    moveSpeed = mover_.speed();
}

// Settings and visible results are listed, but not deadlines such as reloadDone_ and
// underFireUntil_. The names for hitPart follow the order of BodyPart.
void EnemyBrain::reflect(engine::ClassBuilder<EnemyBrain>& c) {
    c.field("patrolPoints", &EnemyBrain::patrolPoints)
        .field("patrolWait", &EnemyBrain::patrolWait)
        .field("walkSpeed", &EnemyBrain::walkSpeed)
        .field("runSpeed", &EnemyBrain::runSpeed)
        .field("turnSpeed", &EnemyBrain::turnSpeed)
        .field("sightRange", &EnemyBrain::sightRange)
        .field("fieldOfView", &EnemyBrain::fieldOfView)
        .field("eyeHeight", &EnemyBrain::eyeHeight)
        .field("hearsShots", &EnemyBrain::hearsShots)
        .field("attackRange", &EnemyBrain::attackRange)
        .field("coverDistance", &EnemyBrain::coverDistance)
        .field("reactionTime", &EnemyBrain::reactionTime)
        .field("holdFireAtStart", &EnemyBrain::holdFireAtStart)
        .field("fireInterval", &EnemyBrain::fireInterval)
        .field("damage", &EnemyBrain::damage)
        .field("accuracy", &EnemyBrain::accuracy)
        .field("accuracyFalloff", &EnemyBrain::accuracyFalloff)
        .field("movingAccuracy", &EnemyBrain::movingAccuracy)
        .field("targetMovingAccuracy", &EnemyBrain::targetMovingAccuracy)
        .field("magazineSize", &EnemyBrain::magazineSize)
        .field("reloadTime", &EnemyBrain::reloadTime)
        .field("flinchTime", &EnemyBrain::flinchTime)
        .field("holdFire", &EnemyBrain::holdFire)
        .field("usesCover", &EnemyBrain::usesCover)
        .field("coverSearch", &EnemyBrain::coverSearch)
        .field("hideTime", &EnemyBrain::hideTime)
        .field("peekTime", &EnemyBrain::peekTime)
        .field("peekWindUp", &EnemyBrain::peekWindUp)
        .field("retreatHealth", &EnemyBrain::retreatHealth)
        .field("flanks", &EnemyBrain::flanks)
        .field("flankDistance", &EnemyBrain::flankDistance)
        .field("calloutRadius", &EnemyBrain::calloutRadius)
        .field("loseTime", &EnemyBrain::loseTime)
        .field("searchTime", &EnemyBrain::searchTime)
        .field("target", &EnemyBrain::target)
        .enumField(
            "state", &EnemyBrain::state,
            {"Idle", "Patrol", "Alert", "Chase", "Search", "Return", "Dead", "Cover", "Flank", "Retreat"})
        .field("engaged", &EnemyBrain::engaged)
        .field("seesTarget", &EnemyBrain::seesTarget)
        .field("shotsFired", &EnemyBrain::shotsFired)
        .field("roundsLeft", &EnemyBrain::roundsLeft)
        .field("coverPoint", &EnemyBrain::coverPoint)
        .field("hidden", &EnemyBrain::hidden)
        .enumField("action", &EnemyBrain::action,
                   {"Idle", "Walk", "Run", "Cover", "Aim", "Fire", "Reload", "Hit", "Dead"})
        .field("actionSince", &EnemyBrain::actionSince)
        .field("moveSpeed", &EnemyBrain::moveSpeed)
        .enumField("hitPart", &EnemyBrain::hitPart, {"Body", "Head", "Legs"});
}

} // namespace fpskit
