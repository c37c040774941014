/*
 * Turns entering and leaving a volume into animation triggers. AnimationPlayer checks the
 * collider's tag and hands a trigger name to its AnimationsController, which acts on the animator
 * of its own object. The controller's methods are also registered by name, so they can be called
 * without a volume. A missing controller or animator makes the call do nothing.
 */
#include "mission/utilities/animation_triggers.h"

#include "physics/collider.h"

namespace Vornhollow {

// The reset has to come first: done after SetTrigger, it would also clear the new trigger whenever
// that one is in TriggerList.
void AnimationsController::PlayAnimation(const std::string& Trigger) {
    ResetAll();
    if (engine::Animator* machine = animator.get()) machine->SetTrigger(Trigger);
}

// Clears the whole list, not just the named trigger; the extra ResetTrigger matters for a name
// that TriggerList does not hold.
void AnimationsController::ResetAnimationTrigger(const std::string& Trigger) {
    ResetAll();
    if (engine::Animator* machine = animator.get()) machine->ResetTrigger(Trigger);
}

void AnimationsController::ResetAll() {
    engine::Animator* machine = animator.get();
    if (!machine) return;
    for (const std::string& trigger : TriggerList) machine->ResetTrigger(trigger);
}

void AnimationsController::reflect(engine::ClassBuilder<AnimationsController>& c) {
    c.field("TriggerList", &AnimationsController::TriggerList)
        .method("PlayAnimation", &AnimationsController::PlayAnimation)
        .method("ResetAnimationTrigger", &AnimationsController::ResetAnimationTrigger)
        .method("ResetAll", &AnimationsController::ResetAll);
}

void AnimationPlayer::onTriggerEnter(engine::Collider& other) {
    play(other, TriggerEnterAnimationTag);
}

void AnimationPlayer::onTriggerExit(engine::Collider& other) {
    play(other, TriggerExitAnimationTag);
}

void AnimationPlayer::play(engine::Collider& other, const std::string& trigger) {
    if (!other.gameObject()->compareTag(ActivatorTag)) return;
    if (AnimationsController* animations = controller.get()) animations->PlayAnimation(trigger);
}

void AnimationPlayer::reflect(engine::ClassBuilder<AnimationPlayer>& c) {
    c.field("controller", &AnimationPlayer::controller)
        .field("ActivatorTag", &AnimationPlayer::ActivatorTag)
        .field("TriggerEnterAnimationTag", &AnimationPlayer::TriggerEnterAnimationTag)
        .field("TriggerExitAnimationTag", &AnimationPlayer::TriggerExitAnimationTag);
}

} // namespace Vornhollow
