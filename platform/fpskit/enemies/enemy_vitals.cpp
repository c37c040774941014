/*
 * Takes an enemy from its first damage to the end of its fall. ApplyDamage hands the fatal hit to
 * die, which sets dead_ and records the standing pose, and update then tips the body over from
 * that pose. EnemyBrain reads dead() and stops turning the body, which leaves the rotation to the
 * fall.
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
    started_ = true;
    if (!dead_ && hitPoints > 0)
        if (EnemyRoster* roster = EnemyRoster::find(true)) roster->join(*this);
}

void EnemyVitals::onEnable() {
    // Before start has run, joining is left to start, which also checks the hit points.
    if (started_ && !dead_)
        if (EnemyRoster* roster = EnemyRoster::find(true)) roster->join(*this);
}

void EnemyVitals::onDisable() {
    if (EnemyRoster* roster = EnemyRoster::find()) roster->leave(*this);
}

void EnemyVitals::ApplyDamage(float amount) {
    // Only a hit on a living enemy counts: one placed with no hit points never dies.
    if (dead_ || !(hitPoints > 0) || !(amount > 0) || !std::isfinite(amount)) return;
    hitPoints -= amount;
    if (hitPoints <= 0) die();
}

// The hook runs last, so its listeners find the enemy already dead, off the roster and due for
// removal.
void EnemyVitals::die() {
    hitPoints = 0;
    dead_ = true;
    if (EnemyRoster* roster = EnemyRoster::find()) roster->leave(*this);
    // The body no longer takes shots nor blocks sight.
    setLayerBelow(*gameObject(), engine::Layers::IgnoreRaycast);
    standing_ = transform().rotation();
    fallAxis_ = transform().right();
    fallen_ = 0;
    if (engine::World* world = engine::World::current()) world->destroy(gameObject(), removeDelay);
    engine::Log::info("enemy \"" + gameObject()->path() + "\" died");
    onEnemyDied(*this);
}

void EnemyVitals::update() {
    if (!dead_ || fallen_ >= fallTime) return;
    fallen_ = std::min(fallen_ + engine::Time::deltaTime(), fallTime);
    // Squaring t speeds up the fall: halfway through the time the body has tipped 90 * 0.25 = 22.5
    // degrees.
    const float t = fallTime > 0 ? fallen_ / fallTime : 1;
    // Falls backwards, faster as it goes.
    transform().setRotation(engine::Quaternion::AngleAxis(-90 * t * t, fallAxis_) * standing_);
}

void EnemyVitals::reflect(engine::ClassBuilder<EnemyVitals>& c) {
    c.field("removeDelay", &EnemyVitals::removeDelay).field("fallTime", &EnemyVitals::fallTime);
}

} // namespace fpskit
