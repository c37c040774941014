/*
 * Computes hit chances, passes shots on to the brains and registers the fields. start, update and
 * HearShot have empty bodies, so a brain here does not sense, walk or shoot by itself, and state
 * stays as it was set from outside.
 */
#include "fpskit/enemy_brain.h"

#include "fpskit/enemy_vitals.h"
#include "fpskit/player_vitals.h"

namespace fpskit {

void EnemyBrain::HearShot(engine::Vector3, float) {}

// Hands each brain the place and radius without testing the distance; with no current world,
// nothing is called.
void EnemyBrain::BroadcastShot(engine::Vector3 where, float radius) {
    if (engine::World* world = engine::World::current())
        world->forEach<EnemyBrain>([&](EnemyBrain& brain) { brain.HearShot(where, radius); });
}

float EnemyBrain::hitChance(float distance, bool selfMoving, bool targetMoving) const {
    // accuracyFalloff is the distance that halves the chance. With accuracy 0.8 and a falloff of
    // 25, 75 m gives 0.8 * 25 / 100 = 0.2. A negative distance counts as 0 and gives the full
    // accuracy.
    float chance = accuracy * accuracyFalloff / (accuracyFalloff + std::max(distance, 0.0f));
    if (selfMoving) chance *= movingAccuracy;
    if (targetMoving) chance *= targetMovingAccuracy;
    return engine::Mathf::Clamp01(chance);
}

void EnemyBrain::start() {}
void EnemyBrain::update() {}

// The names for state carry no values, so their order alone ties them to the enumerators.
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
        .field("seesTarget", &EnemyBrain::seesTarget)
        .field("shotsFired", &EnemyBrain::shotsFired);
}

} // namespace fpskit
