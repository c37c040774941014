#pragma once
// How the held gun moves in the player's hands: it kicks back and up with each shot and
// settles, dips and tilts through a reload while its magazine drops out and goes back in, comes
// up from below when another gun is taken, and sways a little with the walk. On the player's
// rig beside the WeaponManager; it moves the held gun's object (and its "Magazine" part, if
// any) about where the scene put it, never the eye the rounds fly from. An animated arm rig
// replaces it by binding the same events.

#include "engine/engine.h"

#include <vector>

namespace fpskit {

class WeaponManager;
class PlayerMotor;

class HeldGunPose : public engine::Behaviour {
    VH_COMPONENT(HeldGunPose, engine::Behaviour)
public:
    float kickBack = 0.05f;    // metres a shot pushes the gun back
    float kickPitch = 6;       // degrees it tips up
    float kickSettle = 14;     // how fast it settles (1/s)
    float reloadDrop = 0.12f;  // metres it dips through a reload
    float reloadTilt = 25;     // degrees it rolls
    float magazineDrop = 0.3f; // metres the magazine drops out
    float raiseTime = 0.3f;    // seconds a new gun takes to come up
    float sway = 0.01f;        // metres of walking sway

    static void reflect(engine::ClassBuilder<HeldGunPose>& c);

protected:
    void start() override;
    void lateUpdate() override;

private:
    struct Rest {
        engine::Ref<engine::Transform> gun, magazine;
        engine::Vector3 position, magazinePosition;
        engine::Quaternion rotation;
    };
    Rest* restOf(engine::Transform& gun);

    engine::Ref<WeaponManager> weapons_;
    engine::Ref<PlayerMotor> motor_;
    std::vector<Rest> rests_;
    float kick_ = 0;
    float raisedAt_ = -1e9f;
    float walked_ = 0; // metres, for the sway
    int switches_ = 0;
};

} // namespace fpskit
