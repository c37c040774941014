/*
 * Turns an enemy brain's state into clips on a layered animation player. start() looks up the
 * clips, adds three layers over the base one and subscribes to hits; update() then chooses legs,
 * arms, kick and flinch from the brain's fields. Hits arrive through a callback that only stores
 * the latest, and update() plays it. Death ends this flow: fall() starts one last clip, and dead_
 * blocks later updates and hits. lateUpdate() publishes the names of the clips then playing.
 */
#include "fpskit/enemies/enemy_animator.h"

#include "animation/skeleton.h"

#include <algorithm>
#include <cmath>

namespace fpskit {

namespace {
// These values index clips_.hits, so their order must match the names in start(): HitLeft is 3,
// and so is "hit_left".
enum Hit { HitHead, HitBody, HitLegs, HitLeft, HitRight };
enum Death { DeathBack, DeathForward, DeathCrumple };
} // namespace

void EnemyAnimator::start() {
    brain_ = getComponent<EnemyBrain>();
    animator_ = getComponent<animation::SkeletonAnimator>();
    animation::SkeletonAnimator* a = animator_.get();
    if (!brain_ || !a || !a->player()) {
        engine::Log::warning(
            "EnemyAnimator on \"" + gameObject()->path() +
            "\" needs an EnemyBrain and a SkeletonAnimator with a rig: the body stands still");
        return;
    }
    // A clip that is not found leaves its motion out: the code that plays a clip tests its pointer
    // first.
    clips_.idle = a->findClip("idle");
    clips_.walk = a->findClip("walk");
    clips_.run = a->findClip("run");
    clips_.aim = a->findClip("aim");
    clips_.fire = a->findClip("fire");
    clips_.reload = a->findClip("reload");
    clips_.crouch = a->findClip("crouch");
    clips_.cover = a->findClip("cover");
    const char* hits[] = {"hit_head", "hit_body", "hit_legs", "hit_left", "hit_right"};
    for (size_t i = 0; i < clips_.hits.size(); ++i) clips_.hits[i] = a->findClip(hits[i]);
    const char* deaths[] = {"death_back", "death_forward", "death_crumple"};
    for (size_t i = 0; i < clips_.deaths.size(); ++i) clips_.deaths[i] = a->findClip(deaths[i]);

    animation::AnimationPlayer& p = *a->player();
    const animation::Skeleton& skeleton = a->rigData()->skeleton;
    // The mask starts at the spine, so this layer can replace the arms' motion while the legs go
    // on with layer 0.
    upper_ =
        p.addLayer(animation::LayerMode::Override, animation::maskFrom(skeleton, skeleton.find("spine")));
    kick_ = p.addLayer(animation::LayerMode::Additive);
    flinch_ = p.addLayer(animation::LayerMode::Additive);
    // Taking over the brain's present count keeps shots fired before this moment from causing a
    // kick.
    shots_ = brain_->shotsFired;
    hitToken_ = CombatEvents::onHit.bind([this](const HitEvent& hit) { heard(hit); });
}

void EnemyAnimator::onDestroy() {
    if (hitToken_) CombatEvents::onHit.unbind(hitToken_);
}

void EnemyAnimator::heard(const HitEvent& hit) {
    // The event carries hits on every target, so others are dropped here. The killing hit still
    // gets in, because dead_ is set only when update() notices the death, and fall() needs its
    // direction.
    if (hit.target.get() != gameObject() || dead_) return;
    hitPending_ = true;
    hitPart_ = hit.part;
    hitPoint_ = hit.point;
    hitDirection_ = hit.direction;
}

void EnemyAnimator::update() {
    animation::SkeletonAnimator* a = animator_.get();
    EnemyBrain* brain = brain_.get();
    if (!a || !a->player() || !brain || dead_) return;
    animation::AnimationPlayer& p = *a->player();
    if (brain->state == EnemyState::Dead || brain->action == EnemyAction::Dead) {
        fall();
        return;
    }
    const EnemyAction action = brain->action;

    // The legs: in cover down on a knee, else standing and moving by the brain's speed.
    if (action == EnemyAction::Cover || brain->hidden) {
        // covered_ lets the crouch start only on going down. Once it has finished, or if there is
        // none, the cover clip takes over.
        if (!covered_ && clips_.crouch) p.play(0, *clips_.crouch, 0.15f);
        covered_ = true;
        if (clips_.cover && (p.finished(0) || !clips_.crouch)) p.play(0, *clips_.cover, 0.1f);
    } else if (clips_.idle && clips_.walk && clips_.run) {
        covered_ = false;
        // Each clip is paired with the speed it suits, and the brain's speed is the parameter:
        // with the defaults, 2.7 lies midway between walk at 1.8 and run at 3.6.
        const animation::BlendClip moves[] = {
            {clips_.idle, 0}, {clips_.walk, walkSpeed}, {clips_.run, runSpeed}};
        p.playBlend(0, moves, 0.25f);
        p.setParameter(0, brain->moveSpeed);
    }

    // The arms: shouldering the rifle at a seen enemy, or changing the magazine.
    const bool aiming =
        action == EnemyAction::Aim || action == EnemyAction::Fire || (brain->engaged && brain->seesTarget);
    if (action == EnemyAction::Reload && clips_.reload) {
        // action_ still holds the previous update's action, so the clip starts once per reload. A
        // 3 second clip with a reloadTime of 2 plays at 1.5 times its speed; the floor of 0.1
        // avoids dividing by zero.
        if (action_ != EnemyAction::Reload) {
            // In the brain's reload time, whatever the clip's own.
            p.play(upper_, *clips_.reload, 0.15f, clips_.reload->length / std::max(brain->reloadTime, 0.1f));
            p.restart(upper_, 0.15f);
        }
        p.setWeight(upper_, 1, 0.15f);
    } else if (aiming && clips_.aim) {
        p.play(upper_, *clips_.aim, 0.2f);
        p.setWeight(upper_, 1, 0.2f);
    } else {
        p.setWeight(upper_, 0, 0.3f);
    }

    // Each shot kicks.
    if (brain->shotsFired != shots_ && clips_.fire) {
        shots_ = brain->shotsFired;
        p.play(kick_, *clips_.fire, 0);
        p.restart(kick_, 0);
        p.setWeight(kick_, 1, 0);
    }
    if (p.finished(kick_)) p.setWeight(kick_, 0, 0.05f);

    // Each hit flinches where it struck.
    if (hitPending_) {
        hitPending_ = false;
        Hit which = HitBody;
        if (hitPart_ == BodyPart::Head)
            which = HitHead;
        else if (hitPart_ == BodyPart::Legs)
            which = HitLegs;
        else {
            // The offset along the body's right tells the side: 0.2 gives HitRight, -0.2 HitLeft,
            // and 0.05 is near enough to the middle for HitBody.
            const float side = engine::Vector3::Dot(hitPoint_ - transform().position(), transform().right());
            if (std::abs(side) > 0.12f) which = side < 0 ? HitLeft : HitRight;
        }
        if (const animation::Clip* c = clips_.hits[which]) {
            p.play(flinch_, *c, 0);
            p.restart(flinch_, 0);
            p.setWeight(flinch_, 1, 0);
        }
    }
    if (p.finished(flinch_)) p.setWeight(flinch_, 0, 0.05f);
    // Stored last, since the reload test above needs the old value.
    action_ = action;
}

void EnemyAnimator::fall() {
    dead_ = true;
    animation::AnimationPlayer& p = *animator_->player();
    // Away from the killing shot: thrown back by one from the front, pitched forward by one
    // from behind, down where it stands by one from the side or in the legs.
    Death which = DeathBack;
    // Height is dropped so that only the heading counts. With no direction, or a vertical one,
    // DeathBack stands unless the legs were hit.
    const engine::Vector3 d{hitDirection_.x, 0, hitDirection_.z};
    if (d.sqrMagnitude() > 1e-6f) {
        // The shot's travel is compared with the facing. Within 60 degrees of it (cosine above
        // 0.5) the shot came from behind and the body falls forward; from 60 to 120 it crumples;
        // beyond that it falls back.
        const float along = engine::Vector3::Dot(d.normalized(), transform().forward());
        which = along > 0.5f ? DeathForward : along > -0.5f ? DeathCrumple : DeathBack;
    }
    if (hitPart_ == BodyPart::Legs) which = DeathCrumple;
    if (const animation::Clip* c = clips_.deaths[which]) p.play(0, *c, 0.12f);
    for (int layer : {upper_, kick_, flinch_}) p.setWeight(layer, 0, 0.15f);
}

void EnemyAnimator::lateUpdate() {
    animation::SkeletonAnimator* a = animator_.get();
    // upper_ stays -1 when start() gave up, and there is then no arm layer to ask about.
    if (!a || !a->player() || upper_ < 0) return;
    const animation::AnimationPlayer& p = *a->player();
    const animation::Clip* led = p.playing(0);
    body = led ? led->name : std::string{};
    // A layer that is fading out still has weight, so its clip is named until the weight reaches
    // 0.
    const animation::Clip* over = p.weight(upper_) > 0 ? p.playing(upper_) : nullptr;
    arms = over ? over->name : std::string{};
}

void EnemyAnimator::reflect(engine::ClassBuilder<EnemyAnimator>& c) {
    c.field("walkSpeed", &EnemyAnimator::walkSpeed)
        .field("runSpeed", &EnemyAnimator::runSpeed)
        .field("body", &EnemyAnimator::body)
        .field("arms", &EnemyAnimator::arms);
}

} // namespace fpskit
