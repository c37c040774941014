/*
 * Turns hits on an enemy into lost hit points, a single death and a topple played out over the
 * following frames. TakeDamage scales the damage by body part and, once nothing is left, calls
 * die, which stores the pose and axis that update then animates from. dead_ divides the two
 * halves: taking damage and joining the roster need it false, the fall needs it true.
 */
#include "fpskit/enemies/enemy_vitals.h"

#include "engine/object/layers.h"
#include "fpskit/enemies/enemy_roster.h"

#include <cmath>

namespace fpskit {

engine::Hook<EnemyVitals&> EnemyVitals::onEnemyDied;

namespace {
void setLayerBelow(engine::GameObject& object, int layer) {
    object.setLayer(layer);
    for (engine::GameObject* child : object.children()) setLayerBelow(*child, layer);
}
} // namespace

void EnemyVitals::start() {
    // An onEnable that runs before this does nothing, as started_ is still false; the first
    // joining happens here, and later enables rejoin by themselves.
    started_ = true;
    if (!dead_ && hitPoints > 0)
        if (EnemyRoster* roster = EnemyRoster::find(true)) roster->join(*this);
}

void EnemyVitals::onEnable() {
    if (started_ && !dead_)
        if (EnemyRoster* roster = EnemyRoster::find(true)) roster->join(*this);
}

void EnemyVitals::onDisable() {
    if (EnemyRoster* roster = EnemyRoster::find()) roster->leave(*this);
}

BodyPart EnemyVitals::partAt(engine::Vector3 point) const {
    // Undoes the object's scale: at scale 2 a point 3 m up counts as 1.5, a head hit by default.
    // The floor keeps a scale of 0 from dividing by zero.
    const float height = (point.y - transform().position().y) / std::max(transform().lossyScale().y, 1e-4f);
    return height >= headHeight ? BodyPart::Head : height < legsHeight ? BodyPart::Legs : BodyPart::Body;
}

void EnemyVitals::TakeDamage(const Damage& damage) {
    // Only a hit on a living enemy counts: one placed with no hit points never dies.
    if (dead_ || !(hitPoints > 0) || !(damage.amount > 0) || !std::isfinite(damage.amount)) return;
    const float factor = damage.part == BodyPart::Head   ? headFactor
                         : damage.part == BodyPart::Legs ? legsFactor
                                                         : 1;
    // Capped at what was left, so it must be worked out before the subtraction: 30 to the head at
    // factor 2 is 60, but an enemy with 40 left reports 40.
    const float taken = std::min(damage.amount * std::max(factor, 0.0f), hitPoints);
    hitPoints -= damage.amount * std::max(factor, 0.0f);
    const bool killed = hitPoints <= 0;
    if (killed) die(damage.direction);
    reportHit(damage, taken, killed, false);
}

void EnemyVitals::die(engine::Vector3 direction) {
    hitPoints = 0;
    // Set before onEnemyDied runs, so damage dealt by one of its listeners returns at once instead
    // of killing twice.
    dead_ = true;
    if (EnemyRoster* roster = EnemyRoster::find()) roster->leave(*this);
    // The body no longer takes shots nor blocks sight.
    setLayerBelow(*gameObject(), engine::Layers::IgnoreRaycast);
    standing_ = transform().rotation();
    // Away from the shot when it came from somewhere, else backwards.
    const engine::Vector3 away{direction.x, 0, direction.z};
    // A shot flying along +z gives the axis +x, about which the head tips towards +z. A nearly
    // vertical shot has no usable flat direction and takes the fallback.
    fallAxis_ = away.sqrMagnitude() > 1e-6f ? engine::Vector3::Cross(engine::Vector3::up(), away).normalized()
                                            : -transform().right();
    fallen_ = 0;
    if (removeDelay > 0)
        if (engine::World* world = engine::World::current()) world->destroy(gameObject(), removeDelay);
    engine::Log::info("enemy \"" + gameObject()->path() + "\" died");
    onEnemyDied(*this);
}

void EnemyVitals::update() {
    if (!dead_ || fallen_ >= fallTime) return;
    fallen_ = std::min(fallen_ + engine::Time::deltaTime(), fallTime);
    // Squared below: halfway through the time the body has tipped 22.5 of its 90 degrees. Each
    // frame starts again from standing_, so no rounding piles up.
    const float t = fallTime > 0 ? fallen_ / fallTime : 1;
    // Topples about its feet, faster as it goes.
    transform().setRotation(engine::Quaternion::AngleAxis(90 * t * t, fallAxis_) * standing_);
}

void EnemyVitals::reflect(engine::ClassBuilder<EnemyVitals>& c) {
    c.field("removeDelay", &EnemyVitals::removeDelay)
        .field("fallTime", &EnemyVitals::fallTime)
        .field("headHeight", &EnemyVitals::headHeight)
        .field("legsHeight", &EnemyVitals::legsHeight)
        .field("headFactor", &EnemyVitals::headFactor)
        .field("legsFactor", &EnemyVitals::legsFactor);
}

} // namespace fpskit
