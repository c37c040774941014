#pragma once
// Trigger-driven animation. AnimationsController plays one named trigger of the animation
// state machine on its object after resetting all of TriggerList; AnimationPlayer plays its
// enter and exit triggers when an object tagged ActivatorTag enters or leaves its volume.

#include "engine/engine.h"
#include "ui/animation/animator.h"

#include <string>
#include <vector>

namespace Vornhollow {

class AnimationsController : public engine::Behaviour {
    VH_COMPONENT(AnimationsController, engine::Behaviour)
private:
    engine::Ref<engine::Animator> animator; // the state machine on this object

public:
    std::vector<std::string> TriggerList;

    void PlayAnimation(const std::string& Trigger);
    void ResetAnimationTrigger(const std::string& Trigger);
    void ResetAll();

    static void reflect(engine::ClassBuilder<AnimationsController>& c);

protected:
    void onEnable() override { animator = getComponent<engine::Animator>(); }
};

class AnimationPlayer : public engine::Behaviour {
    VH_COMPONENT(AnimationPlayer, engine::Behaviour)
public:
    engine::Ref<AnimationsController> controller;
    std::string ActivatorTag;
    std::string TriggerEnterAnimationTag;
    std::string TriggerExitAnimationTag;

    static void reflect(engine::ClassBuilder<AnimationPlayer>& c);

    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

private:
    void play(engine::Collider& other, const std::string& trigger);
};

} // namespace Vornhollow
