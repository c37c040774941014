#pragma once
// The player's own soldier, seen by a chase camera (a story's jeep) and from the eye when looking
// down: a soldier rig (docs/animation.md) on the SkeletonAnimator of its object, moved by the
// player as an enemy's body by its brain: idle, walk and run blended by the speed over the ground
// (the run's steps quicken past runSpeed), the magazine changed with the held gun's reload, a
// kick a shot, a fall when the player dies. It holds the model of the held gun: `guns` in the
// manager's order, the held one shown.
//
// While the eye's camera stands at the eye (WeaponManager::cameraAtEye) the view is the player's
// own: the body's SkinnedModels fold their foldJoints away (the trunk, head and arms, which would
// fill the view and cross the first-person arms), the guns are hidden and the body stands
// eyeSetBack behind the eye, so that looking down shows the legs and feet rather than the belt.
//
//   {"type": "PlayerBody", "guns": [{"ref": "bodyGun0"}, ...]}   beside a SkeletonAnimator, under
//                                                                 the player's WeaponManager

#include "animation/skeleton_animator.h"
#include "engine/engine.h"
#include "fpskit/player/player_motor.h"
#include "fpskit/player/player_vitals.h"
#include "fpskit/weapons/weapon_manager.h"

#include <string>
#include <vector>

namespace fpskit {

class PlayerBody : public engine::Behaviour {
    VH_COMPONENT(PlayerBody, engine::Behaviour)
public:
    engine::Ref<WeaponManager> weapons; // the first above the body when not set
    std::vector<engine::Ref<engine::GameObject>> guns;
    float walkSpeed = 1.8f;  // m/s the walk clip is made for
    float runSpeed = 3.6f;   // m/s the run clip is made for
    float eyeSetBack = 0.2f; // metres the body stands behind the eye in the eye's own view

    // Read: the clip that leads the body ("run", "death_back"), and whether the view is the
    // eye's (head and arms folded away, no gun).
    std::string body;
    bool firstPerson = false;

    static void reflect(engine::ClassBuilder<PlayerBody>& c);

protected:
    void start() override;
    void update() override;

private:
    void view();

    engine::Ref<animation::SkeletonAnimator> animator_;
    engine::Ref<PlayerMotor> motor_;
    engine::Ref<PlayerVitals> vitals_;
    const animation::Clip *idle_ = nullptr, *walk_ = nullptr, *run_ = nullptr, *fire_ = nullptr,
                          *reload_ = nullptr, *death_ = nullptr;
    int upper_ = -1, kick_ = -1; // layers over the legs
    int shots_ = 0;
    const void* held_ = nullptr;
    bool reloading_ = false, dead_ = false;
    engine::Vector3 place_; // the object's own place, as the scene put it
};

} // namespace fpskit
