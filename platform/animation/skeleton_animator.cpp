/*
 * Loads a rig on first use, advances its player each frame and lets the attached objects take up
 * the resulting joint matrices in model_. rigData(), player(), findClip() and start() all go
 * through load(), so it does not matter which runs first. evaluate() makes the new pose, then
 * calls the followers, the models and the event hook in that order. Without a rig there is no
 * player, and evaluate() returns at once.
 */
#include "animation/skeleton_animator.h"

#include "animation/animation_assets.h"
#include "animation/joint_follower.h"
#include "animation/skinning/skinned_model.h"

#include <algorithm>
#include <cmath>

namespace animation {

engine::Hook<SkeletonAnimator&, const PlayedEvent&> SkeletonAnimator::onEvent;

const Rig* SkeletonAnimator::rigData() {
    load();
    return rig_.get();
}

AnimationPlayer* SkeletonAnimator::player() {
    load();
    return player_.get();
}

void SkeletonAnimator::start() {
    load();
}

// Once, when first needed: code that adds an animator sets its fields after adding it.
void SkeletonAnimator::load() {
    // The flag is set before the attempt, so a failed load is not repeated at every call, and the
    // findClip() call below, which calls load() again, returns here.
    if (loaded_) return;
    loaded_ = true;
    rig_ = AnimationAssets::loadRig(rig);
    if (!rig_) {
        engine::Log::error("SkeletonAnimator on " + gameObject()->path() + ": no rig, so it stands still");
        return;
    }
    player_ = std::make_unique<AnimationPlayer>(rig_->skeleton);
    rig_->skeleton.modelSpace(rig_->skeleton.restPose(), model_);
    if (!clip.empty())
        if (const Clip* c = findClip(clip)) {
            player_->play(0, *c, 0);
            // seek() is given a fraction of the clip: 2.5 seconds into a looping clip of length 1
            // gives 0.5.
            if (time > 0)
                player_->seek(0, c->loop ? std::fmod(time, c->length) / c->length : time / c->length);
        }
}

const Clip* SkeletonAnimator::findClip(const std::string& name) {
    load();
    if (!rig_) return nullptr;
    if (const Clip* c = rig_->clip(name)) return c;
    if (std::find(missing_.begin(), missing_.end(), name) == missing_.end()) {
        missing_.push_back(name);
        engine::Log::error("SkeletonAnimator on " + gameObject()->path() + ": the rig \"" + rig +
                           "\" has no clip \"" + name + "\"");
    }
    return nullptr;
}

const std::vector<PlayedEvent>& SkeletonAnimator::events() const {
    static const std::vector<PlayedEvent> none;
    return player_ ? player_->events() : none;
}

void SkeletonAnimator::evaluate(float dt) {
    if (!player_) return;
    player_->update(dt * speed);
    rig_->skeleton.modelSpace(player_->pose(), model_);
    // Followers first: a model under a follower is posed where the follower now is.
    for (JointFollower* f : followers_) f->follow(*this);
    for (SkinnedModel* m : models_) m->pose(*this);
    // Events run last, so that a handler sees the new pose.
    for (const PlayedEvent& e : player_->events()) onEvent(*this, e);
}

void SkeletonAnimator::lateUpdate() {
    evaluate(engine::Time::deltaTime());
}

// Poses the model at once, so it need not wait for the next evaluate(). The list holds raw
// pointers: a model must be detached before it is destroyed.
void SkeletonAnimator::attach(SkinnedModel& model) {
    if (std::find(models_.begin(), models_.end(), &model) == models_.end()) models_.push_back(&model);
    model.pose(*this);
}

void SkeletonAnimator::detach(SkinnedModel& model) {
    std::erase(models_, &model);
}

void SkeletonAnimator::attach(JointFollower& follower) {
    if (std::find(followers_.begin(), followers_.end(), &follower) == followers_.end())
        followers_.push_back(&follower);
    follower.follow(*this);
}

void SkeletonAnimator::detach(JointFollower& follower) {
    std::erase(followers_, &follower);
}

void SkeletonAnimator::reflect(engine::ClassBuilder<SkeletonAnimator>& c) {
    c.field("rig", &SkeletonAnimator::rig)
        .field("clip", &SkeletonAnimator::clip)
        .field("time", &SkeletonAnimator::time)
        .field("speed", &SkeletonAnimator::speed);
}

} // namespace animation
