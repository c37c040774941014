#pragma once
// The player's arms and the held gun in the first-person view, moved by the SkeletonAnimator on the
// same object (the arms rig, docs/animation.md) as the WeaponManager's gun acts: held at the
// ready and bobbing as the player moves, the kick of each shot (with the shotgun's pump and
// the sniper rifle's bolt), the reload in the gun's reload time, the gun brought up when
// another is taken. The arms are drawn while the held gun is: not while zoomed, fallen or
// holstered.
//
//   {"type": "PlayerArms", "weapons": {"ref": "player", "component": "WeaponManager"}}
//
// Each gun's model is a SkinnedModel posed by this animator; the manager shows the held one.

#include "animation/skeleton_animator.h"
#include "engine/engine.h"
#include "fpskit/player/player_motor.h"
#include "fpskit/weapons/weapon_manager.h"

#include <string>

namespace fpskit {

class PlayerArms : public engine::Behaviour {
    VH_COMPONENT(PlayerArms, engine::Behaviour)
public:
    engine::Ref<WeaponManager> weapons; // the first above the arms when not set
    float walkSpeed = 4;                // m/s at which the steps' bob is whole

    // Read: the clip the arms play over holding the gun ("reload_2", "draw_0"), empty when they
    // only hold it; and the last shot's kick ("fire_2") while it plays.
    std::string action, kick;

    // Whether the arms move with the gun (a rig and a manager found): their clips then sound
    // the reload's handling.
    bool animates() const { return action_ >= 0; }

    static void reflect(engine::ClassBuilder<PlayerArms>& c);

protected:
    void start() override;
    void update() override;

private:
    const animation::Clip* clip(const std::string& name, int gun);

    engine::Ref<animation::SkeletonAnimator> animator_;
    engine::Ref<PlayerMotor> motor_;
    int held_ = -2, shots_ = 0;
    bool reloading_ = false;
    int action_ = -1, kick_ = -1; // layers
};

} // namespace fpskit
