/*
 * Poses the player's body from the motor, the vitals and the held gun. start() finds these and
 * looks up the clips; without a rig and a manager upper_ stays -1 and update() returns at once.
 * Each update first fits the body to the camera through view(), then either plays the death and
 * stops there, or sets the legs on layer 0, the reload on the layer from the spine up and the kick
 * on a layer added to both.
 */
#include "fpskit/player/player_body.h"

#include "animation/skinning/skinned_model.h"

#include <algorithm>
#include <cmath>

namespace fpskit {

void PlayerBody::start() {
    animator_ = getComponent<animation::SkeletonAnimator>();
    for (engine::Transform* t = &transform(); !weapons && t; t = t->parent())
        weapons = t->gameObject()->getComponent<WeaponManager>();
    if (WeaponManager* w = weapons.get()) {
        motor_ = w->getComponent<PlayerMotor>();
        vitals_ = w->getComponent<PlayerVitals>();
    }
    // view() offsets from this saved place; working from the current position would push the body
    // farther back each frame.
    place_ = transform().localPosition();
    animation::SkeletonAnimator* a = animator_.get();
    if (!a || !a->player() || !weapons) {
        engine::Log::warning(
            "PlayerBody on \"" + gameObject()->path() +
            "\" needs a SkeletonAnimator with a rig and a WeaponManager: the body stands still");
        return;
    }
    // Clips the rig lacks come back null, and each use below tests for that.
    idle_ = a->findClip("idle");
    walk_ = a->findClip("walk");
    run_ = a->findClip("run");
    fire_ = a->findClip("fire");
    reload_ = a->findClip("reload");
    death_ = a->findClip("death_back");
    animation::AnimationPlayer& p = *a->player();
    const animation::Skeleton& skeleton = a->rigData()->skeleton;
    // Masked from the spine, so a reload moves the upper body while the legs go on walking.
    upper_ =
        p.addLayer(animation::LayerMode::Override, animation::maskFrom(skeleton, skeleton.find("spine")));
    kick_ = p.addLayer(animation::LayerMode::Additive);
}

// The eye's view folds the head and arms away and hides the held gun; any other shows it all.
void PlayerBody::view() {
    const WeaponManager* w = weapons.get();
    // Without a manager the view counts as an outside one.
    firstPerson = w && w->cameraAtEye();
    const engine::Vector3 at = place_ - engine::Vector3{0, 0, firstPerson ? eyeSetBack : 0};
    // Written only on a change, so a settled body leaves its transform alone.
    if (transform().localPosition() != at) transform().setLocalPosition(at);
    // The models on the object and its children (a walk, not a list: a frame allocates nothing).
    for (int i = -1; i < transform().childCount(); ++i) {
        // Index -1 stands for the object itself, then come its direct children; models deeper down
        // are not reached.
        const engine::GameObject* o = i < 0 ? gameObject() : transform().child(i)->gameObject();
        for (engine::Component* c : o->components())
            if (!c->destroyed() && c->type().isA(animation::SkinnedModel::staticType()))
                static_cast<animation::SkinnedModel*>(c)->setFolded(firstPerson);
    }
    // With no gun in hand this is -1, which matches no entry, so every model is hidden.
    const int held = w && w->currentGun() ? w->currentWeapon : -1;
    for (size_t i = 0; i < guns.size(); ++i)
        if (engine::GameObject* g = guns[i].get()) {
            const bool shown = !firstPerson && static_cast<int>(i) == held;
            if (g->activeSelf() != shown) g->setActive(shown);
        }
}

void PlayerBody::update() {
    animation::SkeletonAnimator* a = animator_.get();
    WeaponManager* w = weapons.get();
    if (!a || !a->player() || !w || upper_ < 0) return;
    animation::AnimationPlayer& p = *a->player();
    // Runs before the death test, so a fallen body still follows a change of camera.
    view();

    const PlayerVitals* vitals = vitals_.get();
    if (vitals && vitals->dead()) {
        // dead_ lets the fall start once, on the first frame of death. The upper layers fade so
        // that a reload or kick does not move the falling body.
        if (!dead_ && death_) {
            p.play(0, *death_, 0.12f);
            for (int layer : {upper_, kick_}) p.setWeight(layer, 0, 0.15f);
        }
        dead_ = true;
        // A sprint may have left the animator running fast; the fall plays at its own pace.
        a->speed = 1;
        const animation::Clip* led = p.playing(0);
        body = led ? led->name : std::string{};
        return;
    }
    dead_ = false;

    // The legs by the speed over the ground; past the run's own speed its steps come faster.
    const PlayerMotor* motor = motor_.get();
    const engine::Vector3 v = motor ? motor->velocity : engine::Vector3{};
    const float speed = motor && motor->grounded ? std::sqrt(v.x * v.x + v.z * v.z) : 0;
    // The blend is asked for each frame, which also brings layer 0 back from the death clip if the
    // player lives again. All three clips are needed.
    if (idle_ && walk_ && run_) {
        const animation::BlendClip moves[] = {{idle_, 0}, {walk_, walkSpeed}, {run_, runSpeed}};
        p.playBlend(0, moves, 0.25f);
        p.setParameter(0, speed);
    }
    // With runSpeed 3.6, moving at 5.4 plays at 1.5, while 1.8 stays at 1 because slower steps
    // come from the blend.
    a->speed = std::max(1.0f, speed / std::max(runSpeed, 0.1f));

    // The magazine changed in the held gun's reload time; a kick a shot.
    const Gun* gun = w->currentGun();
    // Compares the gun itself, not its index. Taking over its shot count keeps earlier shots from
    // kicking.
    if (gun != held_) {
        held_ = gun;
        reloading_ = false;
        shots_ = gun ? gun->shotsFired : 0;
    }
    if (gun && gun->reloading && !reloading_ && reload_) {
        // The animator's speed quickens this layer too, so it is divided out: a clip of 3 seconds,
        // a reload of 2 and a speed of 1.5 give a rate of 1, which the animator raises to 1.5, and
        // the clip lasts 2 seconds.
        p.play(upper_, *reload_, 0.15f, reload_->length / std::max(gun->reloadTime * a->speed, 0.1f));
        p.restart(upper_, 0.15f);
        p.setWeight(upper_, 1, 0.15f);
    } else if ((!gun || !gun->reloading) && (reloading_ || p.finished(upper_))) {
        // Reached only when the gun is not reloading, so a clip that ends before the reload does
        // keeps its weight until the gun is ready.
        p.setWeight(upper_, 0, 0.2f);
    }
    reloading_ = gun && gun->reloading;
    if (gun && gun->shotsFired != shots_) {
        shots_ = gun->shotsFired;
        if (fire_) {
            p.play(kick_, *fire_, 0);
            p.restart(kick_, 0);
            p.setWeight(kick_, 1, 0);
        }
    }
    if (p.finished(kick_)) p.setWeight(kick_, 0, 0.05f);

    // Read after the blend is set, so the name is that of the clip now leading the legs.
    const animation::Clip* led = p.playing(0);
    body = led ? led->name : std::string{};
}

void PlayerBody::reflect(engine::ClassBuilder<PlayerBody>& c) {
    c.field("weapons", &PlayerBody::weapons)
        .field("guns", &PlayerBody::guns)
        .field("walkSpeed", &PlayerBody::walkSpeed)
        .field("runSpeed", &PlayerBody::runSpeed)
        .field("eyeSetBack", &PlayerBody::eyeSetBack)
        .field("body", &PlayerBody::body)
        .field("firstPerson", &PlayerBody::firstPerson);
}

} // namespace fpskit
