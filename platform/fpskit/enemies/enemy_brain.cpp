#include "fpskit/enemies/enemy_brain.h"

#include "fpskit/combat/combat_events.h"
#include "fpskit/enemies/enemy_vitals.h"
#include "fpskit/navigation/navigation.h"
#include "fpskit/player/player_motor.h"
#include "fpskit/player/player_vitals.h"
#include "physics/physics.h"

#include <cmath>

namespace fpskit {

using engine::Mathf;
using engine::Quaternion;
using engine::Vector3;

namespace {
constexpr float ArrivalDistance = 0.3f; // metres from a goal
constexpr float CornerReached = 0.02f;  // metres from a path corner
constexpr float ChaseRepath = 0.5f;     // seconds between path updates while chasing
constexpr float FastTarget = 2.5f;      // m/s: a target moving faster is harder to hit
constexpr float SearchTurn = 90;        // degrees per second while looking around
constexpr float FirePose = 0.15f;       // seconds a shot shows in the action
constexpr float ShotNoise = 40;         // metres an enemy's rifle is heard
} // namespace

void EnemyBrain::HearShot(Vector3 where, float radius) {
    if (!hearsShots || !isActiveAndEnabled() || state == EnemyState::Dead || state == EnemyState::Chase)
        return;
    if (Vector3::Distance(transform().position(), where) > radius) return;
    lastSeen_ = where;
    goTo(EnemyState::Alert);
}

void EnemyBrain::BroadcastShot(Vector3 where, float radius) {
    if (engine::World* world = engine::World::current())
        world->forEach<EnemyBrain>([&](EnemyBrain& brain) { brain.HearShot(where, radius); });
}

void EnemyBrain::lateUpdate() {
    if (state == EnemyState::Dead) return;
    CombatEvents* events = CombatEvents::current();
    if (!events) return;
    const float now = engine::Time::time();
    for (const HitEvent& hit : events->hits()) {
        if (hit.target.get() != gameObject()) continue;
        hitPart = hit.part;
        hitUntil_ = now + flinchTime;
        holdFire = false;
        // Shot at: it knows where from, whether it saw the shooter or not.
        if (hit.source && state != EnemyState::Chase) {
            lastSeen_ = hit.source->transform().position();
            lastSeenTime_ = now;
            spottedTime_ = now;
            goTo(EnemyState::Chase);
        }
    }
    for (const ShotEvent& shot : events->shots()) {
        if (shot.shooter.get() == gameObject()) continue;
        if (shot.byPlayer) holdFire = false; // the player opened the fight
        if (!shot.byPlayer) continue;        // its fellows' fire tells it nothing new
        HearShot(shot.origin, shot.noiseRadius);
    }
    setAction(currentAction());
}

EnemyAction EnemyBrain::currentAction() const {
    const float now = engine::Time::time();
    if (state == EnemyState::Dead) return EnemyAction::Dead;
    if (now < hitUntil_) return EnemyAction::Hit;
    if (now < fireUntil_) return EnemyAction::Fire;
    if (moving_) return moveSpeed > (walkSpeed + runSpeed) * 0.5f ? EnemyAction::Run : EnemyAction::Walk;
    if (state == EnemyState::Chase && seesTarget) return EnemyAction::Aim;
    return EnemyAction::Idle;
}

void EnemyBrain::setAction(EnemyAction next) {
    if (action == next) return;
    action = next;
    actionSince = engine::Time::time();
}

float EnemyBrain::hitChance(float distance, bool selfMoving, bool targetMoving) const {
    float chance = accuracy * accuracyFalloff / (accuracyFalloff + std::max(distance, 0.0f));
    if (selfMoving) chance *= movingAccuracy;
    if (targetMoving) chance *= targetMovingAccuracy;
    return Mathf::Clamp01(chance);
}

void EnemyBrain::start() {
    vitals_ = getComponent<EnemyVitals>();
    if (!vitals_)
        engine::Log::warning("EnemyBrain on \"" + gameObject()->path() +
                             "\" has no EnemyVitals: it cannot be hurt");
    post_ = transform().position();
    postFacing_ = transform().rotation();
    state = patrolPoints.empty() ? EnemyState::Idle : EnemyState::Patrol;
    stateTime_ = startTime_ = engine::Time::time();
    if (Navigation* nav = Navigation::current()) nav->requestBuild();
}

engine::GameObject* EnemyBrain::targetObject() {
    if (!target)
        if (PlayerVitals* player = PlayerVitals::find()) target = player->gameObject();
    engine::GameObject* t = target.get();
    if (!t || !t->activeInHierarchy()) return nullptr;
    const Damageable* d = Damageable::of(t);
    return d && d->alive() ? t : nullptr;
}

Vector3 EnemyBrain::eye() const {
    return transform().position() + Vector3{0, eyeHeight, 0};
}

Vector3 EnemyBrain::aimPoint(engine::GameObject& t) const {
    // The chest of an upright body standing on the object's origin.
    return t.transform().position() + Vector3{0, 1.2f, 0};
}

void EnemyBrain::goTo(EnemyState next) {
    if (state == next) return;
    state = next;
    stateTime_ = engine::Time::time();
    hasPath_ = false;
    waiting_ = false;
}

void EnemyBrain::sense(engine::GameObject* t) {
    seesTarget = false;
    if (!t) return;
    const Vector3 from = eye();
    const Vector3 to = aimPoint(*t);
    const Vector3 line = to - from;
    const float distance = line.magnitude();
    if (distance > sightRange || distance < 1e-4f) return;
    // Already engaged, it keeps track all around; otherwise only within its field of view.
    if (state != EnemyState::Chase && Vector3::Angle(transform().forward(), line) > fieldOfView * 0.5f)
        return;
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(from, line, distance + 0.5f, hitMask, hit)) return;
    if (!hit.gameObject->isChildOf(t)) return;
    seesTarget = true;
    lastSeen_ = t->transform().position();
    lastSeenTime_ = engine::Time::time();
    if (state != EnemyState::Chase) {
        goTo(EnemyState::Chase);
        spottedTime_ = lastSeenTime_;
    }
}

void EnemyBrain::faceHeading(Quaternion heading, float dt) {
    transform().setRotation(Quaternion::RotateTowards(transform().rotation(), heading, turnSpeed * dt));
}

void EnemyBrain::faceTowards(Vector3 point, float dt) {
    const Vector3 d = flat(point - transform().position());
    if (d.sqrMagnitude() < 1e-6f) return;
    faceHeading(Quaternion::LookRotation(d), dt);
}

bool EnemyBrain::walkTowards(Vector3 goal, float speed, float dt, float stopAt, bool faceMove) {
    const Vector3 at = transform().position();
    if (Vector3::Distance(flat(at), flat(goal)) <= std::max(stopAt, ArrivalDistance)) return true;
    Navigation* nav = Navigation::current();
    NavMesh* mesh = nav ? nav->mesh() : nullptr;
    if (!mesh) return false; // stands until the mesh is ready
    const float now = engine::Time::time();
    if (!hasPath_ || Vector3::Distance(goal, destination_) > 1 || now >= nextRepath_) {
        mesh->findPath(at, goal, path_);
        destination_ = goal;
        pathIndex_ = 1;
        hasPath_ = true;
        nextRepath_ = now + ChaseRepath * engine::Random::Range(0.8f, 1.2f);
    }
    // Follows the corners exactly (a corner cut short can leave the mesh's edge in the way),
    // going on to the next one with what is left of the frame's step.
    float budget = speed * dt;
    Vector3 here = at;
    while (budget > 1e-5f && pathIndex_ < path_.size()) {
        const bool last = pathIndex_ + 1 == path_.size();
        const Vector3 corner = path_[pathIndex_];
        float left = Vector3::Distance(flat(here), flat(corner));
        if (last) left -= stopAt;
        if (left <= CornerReached) {
            if (last) break;
            ++pathIndex_;
            continue;
        }
        const float along = std::min(budget, left);
        const Vector3 next = mesh->moveAlongSurface(here, here + flat(corner - here).normalized() * along);
        const float moved = Vector3::Distance(flat(next), flat(here));
        here = next;
        budget -= along;
        if (moved < along * 0.5f) {
            hasPath_ = false; // held up by an edge: find the way again next frame
            break;
        }
    }
    transform().setPosition(here);
    moving_ = Vector3::Distance(here, at) > 1e-4f;
    const bool atEnd = pathIndex_ >= path_.size() ||
                       (pathIndex_ + 1 == path_.size() &&
                        Vector3::Distance(flat(here), flat(path_.back())) <= stopAt + CornerReached);
    // The end of a path that cannot reach the goal counts as arriving: there is no closer place.
    if (atEnd) return true;
    if (faceMove) faceTowards(path_[pathIndex_], dt);
    return false;
}

void EnemyBrain::shoot(engine::GameObject& t) {
    const float now = engine::Time::time();
    if (holdFire || now < nextShot_ || now - spottedTime_ < reactionTime ||
        now - startTime_ < holdFireAtStart)
        return;
    nextShot_ = now + fireInterval * engine::Random::Range(0.85f, 1.15f);
    ++shotsFired;
    fireUntil_ = now + FirePose;

    const Vector3 from = eye();
    const Vector3 aim = aimPoint(t);
    const float distance = Vector3::Distance(from, aim);
    float targetSpeed = 0;
    if (auto* motor = t.getComponent<PlayerMotor>()) targetSpeed = flat(motor->velocity).magnitude();
    const bool hits = engine::Random::value() < hitChance(distance, moving_, targetSpeed > FastTarget);
    Vector3 point = aim;
    if (!hits) {
        // Wide of the body: past its edge by up to a metre, in a random direction across the line.
        const Vector3 line = (aim - from).normalized();
        Vector3 side = Vector3::Cross(line, Vector3::up()).normalized();
        if (side.sqrMagnitude() == 0) side = Vector3::right();
        const Vector3 up = Vector3::Cross(side, line);
        const float angle = engine::Random::Range(0.0f, 360.0f) * Mathf::Deg2Rad;
        const float off = 0.7f + engine::Random::Range(0.0f, 1.0f);
        point = aim + (side * std::cos(angle) + up * std::sin(angle)) * off;
    }
    engine::RaycastHit hit;
    const Vector3 direction = (point - from).normalized();
    const float reach = attackRange * 1.5f;
    const bool struck = engine::Physics::Raycast(from, direction, reach, hitMask, hit);
    // Enemies hurt only their target, never one another.
    Damageable* victim = struck ? Damageable::of(hit.gameObject) : nullptr;
    if (victim && !victim->gameObject()->isChildOf(&t)) victim = nullptr;
    postShot(*this, gameObject(), from, direction, reach, ShotNoise, false, struck ? &hit : nullptr,
             victim != nullptr);
    if (victim) {
        Damage blow;
        blow.amount = damage;
        blow.point = hit.point;
        blow.direction = direction;
        blow.source = gameObject();
        blow.weapon = this;
        victim->TakeDamage(blow);
    }
}

void EnemyBrain::think(engine::GameObject* t, float dt) {
    const float now = engine::Time::time();
    moving_ = false;
    switch (state) {
    case EnemyState::Idle:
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
        patrolIndex_ %= static_cast<int>(patrolPoints.size());
        const auto& point = patrolPoints[static_cast<size_t>(patrolIndex_)];
        if (waiting_) {
            if (now >= waitUntil_) {
                waiting_ = false;
                patrolIndex_ = (patrolIndex_ + 1) % static_cast<int>(patrolPoints.size());
                hasPath_ = false;
            }
            break;
        }
        if (!point || walkTowards(point->position(), walkSpeed, dt)) {
            waiting_ = true;
            waitUntil_ = now + patrolWait * engine::Random::Range(0.75f, 1.25f);
        }
        break;
    }
    case EnemyState::Alert:
        // Goes to see where the shot came from.
        if (walkTowards(lastSeen_, runSpeed, dt, 2)) goTo(EnemyState::Search);
        break;
    case EnemyState::Chase: {
        if (!t) {
            goTo(EnemyState::Return);
            break;
        }
        if (seesTarget) {
            const float distance =
                Vector3::Distance(flat(transform().position()), flat(t->transform().position()));
            if (distance > coverDistance && !holdFire)
                walkTowards(lastSeen_, runSpeed, dt, coverDistance, false);
            faceTowards(lastSeen_, dt);
            if (distance <= attackRange) shoot(*t);
        } else if (now - lastSeenTime_ > loseTime) {
            goTo(EnemyState::Search);
        } else if (walkTowards(lastSeen_, runSpeed, dt, 0.5f)) {
            // At the last place seen, and still nothing: look around there.
            goTo(EnemyState::Search);
        }
        break;
    }
    case EnemyState::Search:
        transform().Rotate(Vector3{0, SearchTurn * dt, 0}, engine::Space::World);
        if (now - stateTime_ >= searchTime) goTo(EnemyState::Return);
        break;
    case EnemyState::Return:
        if (walkTowards(post_, walkSpeed, dt)) {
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
    if (vitals_ && vitals_->dead()) {
        goTo(EnemyState::Dead);
        seesTarget = false;
        moveSpeed = 0;
        setAction(EnemyAction::Dead);
        return;
    }
    const float dt = engine::Time::deltaTime();
    if (!(dt > 0)) return;
    engine::GameObject* t = targetObject();
    const Vector3 before = transform().position();
    sense(t);
    think(t, dt);
    moveSpeed = Vector3::Distance(flat(transform().position()), flat(before)) / dt;
}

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
        .field("loseTime", &EnemyBrain::loseTime)
        .field("searchTime", &EnemyBrain::searchTime)
        .field("target", &EnemyBrain::target)
        .enumField("state", &EnemyBrain::state,
                   {"Idle", "Patrol", "Alert", "Chase", "Search", "Return", "Dead"})
        .field("flinchTime", &EnemyBrain::flinchTime)
        .field("holdFire", &EnemyBrain::holdFire)
        .field("seesTarget", &EnemyBrain::seesTarget)
        .field("shotsFired", &EnemyBrain::shotsFired)
        .enumField("action", &EnemyBrain::action,
                   {"Idle", "Walk", "Run", "Cover", "Aim", "Fire", "Reload", "Hit", "Dead"})
        .field("actionSince", &EnemyBrain::actionSince)
        .field("moveSpeed", &EnemyBrain::moveSpeed)
        .enumField("hitPart", &EnemyBrain::hitPart, {"Body", "Head", "Legs"});
}

} // namespace fpskit
