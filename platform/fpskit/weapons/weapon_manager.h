#pragma once
// The player's weapons: every Gun on the manager's descendants (inactive ones included), in
// hierarchy order, as they are when the manager starts. One is held at a time; its object is active and the
// others' are not.
//
// `firstWeapon` (counted from 1 for the first gun) picks the gun held at start. The choice is
// made at the first frame, after every start, so components that arm the player when they
// start (availability flags) are seen; when the held gun is not available (or none is held)
// the manager takes the first-weapon gun if it is available, else the first available one.
// Switching cycles the available guns only. The AmmoReadout (found by type when not set)
// shows the held gun's counts every frame.

#include "engine/engine.h"
#include "fpskit/player/player_controls.h"
#include "fpskit/player/player_motor.h"
#include "fpskit/player/player_vitals.h"
#include "fpskit/player/readouts.h"
#include "fpskit/weapons/gun.h"

#include <vector>

namespace engine {
class Camera;
}

namespace fpskit {

class WeaponManager : public engine::Behaviour {
    VH_COMPONENT(WeaponManager, engine::Behaviour)
public:
    int firstWeapon = 1;
    // The game sets it while a screen covers the level (a result, an offer after a loss): the
    // held gun is not drawn, as for a fallen player, until it is cleared.
    bool holstered = false;
    // An empty magazine reloads by itself (the CombatSettings' autoReload, taken at start).
    bool autoReload = true;
    // Degrees a second the view settles back after the guns' recoil.
    float recoilRecovery = 10;
    // Read: how many times the held gun has changed (the HUD names the new one).
    int switches = 0;
    engine::Ref<AmmoReadout> ammoReadout;
    // Read: the held gun's index in `guns()` (0-based), -1 when none.
    int currentWeapon = -1;

    const std::vector<engine::Ref<Gun>>& guns() const { return guns_; }
    Gun* currentGun() const;
    // Whether the held gun's model is drawn: not while zoomed, fallen or holstered, nor while the
    // eye's camera stands away from the eye (a chase camera).
    bool showsHeldGun() const { return currentGun() && hiddenModel_.get() != currentGun(); }
    // Whether the eye's camera stands at the eye (within EyeRadius): the view is the player's own.
    static constexpr float EyeRadius = 0.5f; // metres
    bool cameraAtEye() const { return cameraAtEye_; }
    // Holds the next available gun after the current one, wrapping; nothing when none other is.
    void SwitchWeapon();
    // Holds the gun at `index` (0-based) if it is available; true when it is now held.
    bool Select(int index);

    // The eye the guns shoot from: the motor's head, else this object's transform.
    engine::Transform& eye() const;
    PlayerControls* controls() const { return controls_.get(); }
    bool armed() const; // the player lives

    static void reflect(engine::ClassBuilder<WeaponManager>& c);

protected:
    void awake() override;
    void start() override;
    void update() override;

    // "graphics.fieldOfView": the eye's field of view in degrees (40..110) when the store has it;
    // else the camera's own from the scene.
    static constexpr const char* FieldOfViewSetting = "graphics.fieldOfView";

private:
    void collectGuns();
    void hold(int index);
    void writeReadout();
    void applyZoom(bool on);
    engine::Camera* eyeCamera();
    void kickView(float kick);
    void showModel(Gun* gun, bool shown);

    std::vector<engine::Ref<Gun>> guns_;
    engine::Ref<PlayerControls> controls_;
    engine::Ref<PlayerMotor> motor_;
    engine::Ref<PlayerVitals> vitals_;
    float unzoomedFieldOfView_ = -1;
    float recoilOwed_ = 0;                    // degrees of kick not yet settled back
    uint64_t viewSettingSeen_ = ~uint64_t(0); // the settings' version the field of view was read at
    bool cameraAtEye_ = true;
    engine::Ref<Gun> hiddenModel_;          // the gun whose meshes are hidden (zoomed, fallen, holstered)
    engine::Ref<engine::Camera> eyeCamera_; // eyeCamera's find, kept
    const engine::Transform* eyeCameraOf_ = nullptr; // the eye it was found under
};

} // namespace fpskit
