/*
 * Appends each posted shot or hit to its world's list, then runs the matching hook, so a handler
 * already finds the event listed. postShot builds a ShotEvent from a weapon's ray result and posts
 * it to the current world, or does nothing without one. The hooks are static and shared between
 * worlds, while the lists belong to one world.
 */
#include "fpskit/combat/combat_events.h"

#include "physics/terrain_collider.h"

namespace fpskit {

engine::Hook<const ShotEvent&> CombatEvents::onShotFired;
engine::Hook<const HitEvent&> CombatEvents::onHit;
engine::Hook<const HitEvent&> CombatEvents::onPlayerHurt;

engine::Vector3 ShotEvent::closestTo(engine::Vector3 p) const {
    const engine::Vector3 a = origin, ab = end() - origin;
    const float length = ab.sqrMagnitude();
    // Projects p onto the path and clamps to its ends: 4 m along a 10 m path gives 40 / 100 = 0.4,
    // and behind the origin gives 0. A path of no length yields the origin.
    const float t = length > 0 ? engine::Mathf::Clamp01(engine::Vector3::Dot(p - a, ab) / length) : 0;
    return a + ab * t;
}

CombatEvents* CombatEvents::current() {
    engine::World* world = engine::World::current();
    return world ? &world->service<CombatEvents>() : nullptr;
}

void CombatEvents::post(const ShotEvent& shot) {
    shots_.push_back(shot);
    onShotFired(shot); // the caller's copy: a handler that posts may move the list
}

void CombatEvents::post(const HitEvent& hit) {
    hits_.push_back(hit);
    onHit(hit);
    if (hit.toPlayer) onPlayerHurt(hit);
}

void postShot(engine::Component& weapon, engine::GameObject* shooter, const ShotPost& post) {
    CombatEvents* events = CombatEvents::current();
    if (!events) return;
    ShotEvent shot;
    shot.shooter = shooter;
    shot.weapon = &weapon;
    shot.origin = post.origin;
    shot.muzzle = post.muzzle;
    shot.direction = post.direction.normalized();
    shot.range = post.range;
    shot.noiseRadius = post.noiseRadius;
    shot.byPlayer = post.byPlayer;
    const engine::RaycastHit* hit = post.hit;
    if (hit) {
        shot.struck = true;
        shot.point = hit->point;
        shot.normal = hit->normal;
        shot.struckObject = hit->gameObject;
        shot.hitBody = post.hitBody;
        if (hit->collider) {
            shot.surface = hit->collider->surface;
            // A surface set on the collider is kept; only Default is resolved, by collider type.
            if (shot.surface == engine::SurfaceKind::Default)
                shot.surface = hit->collider->type().isA(engine::TerrainCollider::staticType())
                                   ? engine::SurfaceKind::Dirt
                                   : engine::SurfaceKind::Stone;
        }
    }
    events->post(shot);
}

} // namespace fpskit
