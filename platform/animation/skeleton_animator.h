#pragma once
// Plays a rig's clips on an object and poses the skinned models under it (SkinnedModel) once a
// frame, after every update: game code (a soldier's brain, the player's arms) chooses the clips
// in its update through player(), the animator moves time on and makes the pose in lateUpdate.
//
//   {"type": "SkeletonAnimator", "rig": "characters/soldier.rig.json", "clip": "idle"}
//
// `clip` is played from `time` on, looping as the clip does, until code plays another. Events
// of the clips (a foot down, the magazine out) are in events() until the next pose and run
// onEvent as they pass.

#include "animation/clips/animation_player.h"
#include "animation/rig.h"
#include "engine/core/hook.h"
#include "engine/engine.h"

#include <memory>
#include <string>
#include <vector>

namespace animation {

class JointFollower;
class SkinnedModel;

class SkeletonAnimator : public engine::Behaviour {
    VH_COMPONENT(SkeletonAnimator, engine::Behaviour)
public:
    std::string rig;  // the rig file, under the scenes folder
    std::string clip; // played at start; empty: the rest pose until code plays one
    float time = 0;   // seconds into `clip` it starts at (so that a squad is not in step)
    float speed = 1;  // time runs this much faster

    // The rig and its player, loaded when first asked for (or at start); null when the rig
    // could not be loaded (an error said why), and then nothing moves.
    const Rig* rigData();
    AnimationPlayer* player();
    // The rig's clip of that name; null, with one error for the name, when there is none.
    const Clip* findClip(const std::string& name);

    // The joints' transforms in the object's own space, as of the last pose.
    const std::vector<Affine>& jointTransforms() const { return model_; }
    const std::vector<PlayedEvent>& events() const;

    // Runs as each event passes, with its animator.
    static engine::Hook<SkeletonAnimator&, const PlayedEvent&> onEvent;

    // Moves time on by `dt` seconds and poses the models now (lateUpdate does it each frame).
    void evaluate(float dt);

    // ---- Used by SkinnedModel and JointFollower.
    void attach(SkinnedModel& model);
    void detach(SkinnedModel& model);
    void attach(JointFollower& follower);
    void detach(JointFollower& follower);

    static void reflect(engine::ClassBuilder<SkeletonAnimator>& c);

protected:
    void start() override;
    void lateUpdate() override;

private:
    void load();

    bool loaded_ = false;
    std::shared_ptr<const Rig> rig_;
    std::unique_ptr<AnimationPlayer> player_;
    std::vector<Affine> model_;
    std::vector<SkinnedModel*> models_;
    std::vector<JointFollower*> followers_;
    std::vector<std::string> missing_; // clip names already reported
};

} // namespace animation
