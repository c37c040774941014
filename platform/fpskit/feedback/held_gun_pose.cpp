/*
 * Poses the held gun each frame as its rest pose plus an offset. lateUpdate keeps running values
 * for kick, raise and distance walked, adds the reload's progress and writes the gun and its
 * magazine. The rest pose is recorded the first time a gun is posed, and since each frame starts
 * from it no offset builds up. Any other code's change to that gun's local position or rotation is
 * overwritten.
 */
#include "fpskit/feedback/held_gun_pose.h"

#include "fpskit/combat/combat_events.h"
#include "fpskit/navigation/navigation.h"
#include "fpskit/player/player_motor.h"
#include "fpskit/weapons/weapon_manager.h"

#include <cmath>

namespace fpskit {

using engine::Quaternion;
using engine::Vector3;

namespace {
// Searches depth first and returns the first match, or null when the gun has no such part.
engine::Transform* findMagazine(engine::Transform& t) {
    for (engine::GameObject* child : t.gameObject()->children()) {
        if (child->name() == "Magazine") return &child->transform();
        if (engine::Transform* deeper = findMagazine(child->transform())) return deeper;
    }
    return nullptr;
}

// 0 → 1 → 0 over u in a..b, smooth at both ends.
float bump(float u, float a, float b) {
    if (u <= a || u >= b) return 0;
    const float x = (u - a) / (b - a);
    return std::sin(x * engine::Mathf::PI);
}
} // namespace

void HeldGunPose::start() {
    weapons_ = getComponent<WeaponManager>();
    motor_ = getComponent<PlayerMotor>();
}

HeldGunPose::Rest* HeldGunPose::restOf(engine::Transform& gun) {
    for (Rest& r : rests_)
        if (r.gun.get() == &gun) return &r;
    // Must be recorded before any offset is written to this gun, or the offset would become part
    // of its rest. The pointer returned holds only until the next gun is added to rests_.
    Rest r;
    r.gun = &gun;
    r.position = gun.localPosition();
    r.rotation = gun.localRotation();
    if (engine::Transform* magazine = findMagazine(gun)) {
        r.magazine = magazine;
        r.magazinePosition = magazine->localPosition();
    }
    rests_.push_back(r);
    return &rests_.back();
}

void HeldGunPose::lateUpdate() {
    WeaponManager* weapons = weapons_.get();
    Gun* gun = weapons ? weapons->currentGun() : nullptr;
    const float dt = engine::Time::deltaTime();
    const float now = engine::Time::time();
    if (const CombatEvents* events = CombatEvents::current())
        for (const ShotEvent& shot : events->shots())
            if (shot.byPlayer && shot.weapon.get() == gun) kick_ = 1;
    // A shot sets the kick to 1 instead of adding to it, so bursts do not stack. At the default 14
    // about a quarter is left after 0.1 s.
    kick_ *= std::exp(-std::max(kickSettle, 0.0f) * dt);
    if (weapons && weapons->switches != switches_) {
        switches_ = weapons->switches;
        raisedAt_ = now;
    }
    // A gun that is a component of this very object is left alone, as posing it would move the
    // whole rig.
    if (!gun || gun->gameObject() == gameObject()) return;
    Rest* rest = restOf(gun->transform());
    if (motor_ && motor_->grounded) walked_ += flat(motor_->velocity).magnitude() * dt;

    const float u = gun->reloading ? gun->reloadProgress() : 1;
    const float dip = gun->reloading ? bump(u, 0, 1) : 0;
    // Runs from 1 at the switch to 0 and is squared below: halfway up the gun hangs 0.0625 m low,
    // not 0.125.
    const float raise = raiseTime > 0 ? engine::Mathf::Clamp01(1 - (now - raisedAt_) / raiseTime) : 0;
    const float step = walked_ * engine::Mathf::PI / 1.6f; // a stride of 1.6 m
    const Vector3 offset{std::sin(step) * sway,
                         -std::fabs(std::cos(step)) * sway * 0.6f - dip * reloadDrop - raise * raise * 0.25f,
                         -kick_ * kickBack};
    rest->gun->setLocalPosition(rest->position + offset);
    rest->gun->setLocalRotation(rest->rotation *
                                Quaternion::Euler(-kick_ * kickPitch + dip * 12, 0, dip * reloadTilt));
    if (rest->magazine) {
        // Out in the first half, in through the second.
        const float out = gun->reloading ? bump(u, 0.1f, 0.8f) : 0;
        rest->magazine->setLocalPosition(rest->magazinePosition + Vector3{0, -out * magazineDrop, 0});
    }
}

void HeldGunPose::reflect(engine::ClassBuilder<HeldGunPose>& c) {
    c.field("kickBack", &HeldGunPose::kickBack)
        .field("kickPitch", &HeldGunPose::kickPitch)
        .field("kickSettle", &HeldGunPose::kickSettle)
        .field("reloadDrop", &HeldGunPose::reloadDrop)
        .field("reloadTilt", &HeldGunPose::reloadTilt)
        .field("magazineDrop", &HeldGunPose::magazineDrop)
        .field("raiseTime", &HeldGunPose::raiseTime)
        .field("sway", &HeldGunPose::sway);
}

} // namespace fpskit
