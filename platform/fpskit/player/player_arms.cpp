/*
 * Turns the held gun's state into arm animation by comparing it each frame with what was seen the
 * frame before. Layer 0 blends standing and walking, the action layer plays draws and reloads over
 * it, and the kick layer adds the shots. start() finds the manager, the motor and the rig and adds
 * the layers; if it can't, action_ stays -1 and update() does nothing.
 */
#include "fpskit/player/player_arms.h"

#include "animation/skinning/skinned_model.h"
#include "render/renderers/skinned_mesh_renderer.h"

namespace fpskit {

void PlayerArms::start() {
    animator_ = getComponent<animation::SkeletonAnimator>();
    // Begins at the arms' own object and climbs until a manager is found; a reference already set
    // is kept.
    for (engine::Transform* t = &transform(); !weapons && t; t = t->parent())
        weapons = t->gameObject()->getComponent<WeaponManager>();
    if (WeaponManager* w = weapons.get()) motor_ = w->getComponent<PlayerMotor>();
    animation::SkeletonAnimator* a = animator_.get();
    if (!a || !a->player() || !weapons) {
        engine::Log::warning(
            "PlayerArms on \"" + gameObject()->path() +
            "\" needs a SkeletonAnimator with a rig and a WeaponManager: the arms stand still");
        return;
    }
    action_ = a->player()->addLayer(animation::LayerMode::Override);
    kick_ = a->player()->addLayer(animation::LayerMode::Additive);
}

// Joins name and gun index, so "reload" for gun 2 looks up "reload_2". Callers check for null, as
// a gun may lack a clip, and must have checked the animator.
const animation::Clip* PlayerArms::clip(const std::string& name, int gun) {
    return animator_->findClip(name + "_" + std::to_string(gun));
}

void PlayerArms::update() {
    animation::SkeletonAnimator* a = animator_.get();
    WeaponManager* w = weapons.get();
    if (!a || !a->player() || !w || action_ < 0) return;
    animation::AnimationPlayer& p = *a->player();
    const int gun = w->currentWeapon;
    Gun* held = w->currentGun();

    // Drawn with the held gun's model only.
    const bool shown = held && w->showsHeldGun();
    // A walk of the object's components rather than a list of them: a frame allocates nothing.
    for (engine::Component* c : gameObject()->components())
        if (!c->destroyed() && c->type().isA(engine::SkinnedMeshRenderer::staticType()))
            static_cast<engine::SkinnedMeshRenderer*>(c)->setEnabled(shown);
    // Remembering the index here lets the next gun taken under another index count as a change and
    // be drawn.
    if (!held) {
        held_ = gun;
        return;
    }

    // Taking over the new gun's shot count keeps its earlier shots from kicking now. With
    // reloading_ cleared, a gun already reloading starts its reload clip in this same frame, in
    // place of the draw.
    if (gun != held_) {
        held_ = gun;
        shots_ = held->shotsFired;
        reloading_ = false;
        const animation::Clip *idle = clip("idle", gun), *walk = clip("walk", gun);
        if (idle && walk) {
            const animation::BlendClip hold[] = {{idle, 0}, {walk, walkSpeed}};
            p.playBlend(0, hold, 0);
        }
        if (const animation::Clip* draw = clip("draw", gun)) {
            p.play(action_, *draw, 0);
            p.restart(action_, 0);
            p.setWeight(action_, 1, 0);
        }
        // The last gun's kick must not carry on over the new one.
        p.setWeight(kick_, 0, 0);
    }
    const engine::Vector3 v = motor_ ? motor_->velocity : engine::Vector3{};
    const bool grounded = !motor_ || motor_->grounded;
    // Height is left out and a player in the air counts as still: a velocity of (3, 0, 4) gives 5
    // on the ground and 0 in a jump. Without a motor the arms stand.
    p.setParameter(0, grounded ? std::sqrt(v.x * v.x + v.z * v.z) : 0);

    // A reload runs in the gun's own time; one cut short (another gun taken) fades out.
    if (held->reloading && !reloading_) {
        if (const animation::Clip* r = clip("reload", gun)) {
            // The rate fits the clip to the gun: 3 seconds of clip for a reload of 1.5 plays at 2.
            // The floor keeps a zero reload time from dividing.
            p.play(action_, *r, 0.1f, r->length / std::max(held->reloadTime, 0.05f));
            p.restart(action_, 0.1f);
            p.setWeight(action_, 1, 0.1f);
        }
    } else if (!held->reloading && reloading_ && !p.finished(action_)) {
        p.setWeight(action_, 0, 0.15f);
    }
    // Stored after the tests above, which need last frame's value to see a reload begin or end.
    reloading_ = held->reloading;
    // Serves draws as well as reloads: once either has run out, the hold beneath shows again.
    if (p.finished(action_)) p.setWeight(action_, 0, 0.1f);

    // Each shot kicks: the clip from its start, however fast the shots come.
    if (held->shotsFired != shots_) {
        // Any difference in the count gives one kick, so several shots within a frame share it.
        shots_ = held->shotsFired;
        if (const animation::Clip* f = clip("fire", gun)) {
            p.play(kick_, *f, 0);
            p.restart(kick_, 0);
            p.setWeight(kick_, 1, 0);
        }
    }
    if (p.finished(kick_)) p.setWeight(kick_, 0, 0.05f);

    const animation::Clip* doing =
        p.weight(action_) > 0 && !p.finished(action_) ? p.playing(action_) : nullptr;
    action = doing ? doing->name : std::string{};
    const animation::Clip* kicking = p.weight(kick_) > 0 && !p.finished(kick_) ? p.playing(kick_) : nullptr;
    kick = kicking ? kicking->name : std::string{};
}

void PlayerArms::reflect(engine::ClassBuilder<PlayerArms>& c) {
    c.field("weapons", &PlayerArms::weapons)
        .field("walkSpeed", &PlayerArms::walkSpeed)
        .field("action", &PlayerArms::action)
        .field("kick", &PlayerArms::kick);
}

} // namespace fpskit
