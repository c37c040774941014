#include "fpskit/weapons/weapon_manager.h"

#include "engine/core/settings_store.h"
#include "fpskit/combat/combat_settings.h"
#include "render/camera.h"
#include "render/renderers/mesh_renderer.h"
#include "render/renderers/skinned_mesh_renderer.h"

#include <algorithm>

namespace fpskit {

Gun* WeaponManager::currentGun() const {
    if (currentWeapon < 0 || currentWeapon >= static_cast<int>(guns_.size())) return nullptr;
    return guns_[static_cast<size_t>(currentWeapon)].get();
}

void WeaponManager::SwitchWeapon() {
    const int count = static_cast<int>(guns_.size());
    // From the held gun on to the one before it; with none held, every gun from the first.
    const int from = currentWeapon < 0 ? -1 : currentWeapon;
    const int steps = currentWeapon < 0 ? count : count - 1;
    for (int step = 1; step <= steps; ++step) {
        const int next = (from + step) % count;
        if (guns_[static_cast<size_t>(next)] && guns_[static_cast<size_t>(next)]->available) {
            hold(next);
            return;
        }
    }
}

bool WeaponManager::Select(int index) {
    if (index < 0 || index >= static_cast<int>(guns_.size())) return false;
    Gun* gun = guns_[static_cast<size_t>(index)].get();
    if (!gun || !gun->available) return false;
    if (index != currentWeapon) hold(index);
    return true;
}

engine::Transform& WeaponManager::eye() const {
    return motor_ ? motor_->eye() : transform();
}

bool WeaponManager::armed() const {
    return !vitals_ || !vitals_->dead();
}

void WeaponManager::awake() {
    controls_ = getComponent<PlayerControls>();
    motor_ = getComponent<PlayerMotor>();
    vitals_ = getComponent<PlayerVitals>();
    collectGuns();
}

void WeaponManager::collectGuns() {
    guns_.clear();
    for (Gun* gun : gameObject()->getComponentsInChildren<Gun>(true)) {
        gun->setHolder(this);
        guns_.emplace_back(gun);
    }
}

void WeaponManager::hold(int index) {
    if (Gun* old = currentGun()) old->cancelReload();
    if (index != currentWeapon) ++switches;
    currentWeapon = index;
    for (size_t i = 0; i < guns_.size(); ++i) {
        Gun* gun = guns_[i].get();
        if (!gun || gun->gameObject() == gameObject()) continue;
        gun->gameObject()->setActive(static_cast<int>(i) == index);
    }
}

void WeaponManager::start() {
    if (const CombatSettings* settings = CombatSettings::current()) autoReload = settings->autoReload;
    collectGuns();
    // Nothing is held until the first frame, when every start (arming included) has run.
    for (const auto& gun : guns_)
        if (gun && gun->gameObject() != gameObject()) gun->gameObject()->setActive(false);
}

void WeaponManager::update() {
    Gun* gun = currentGun();
    if (!gun || !gun->available) {
        const int first = firstWeapon - 1;
        if (!Select(first)) {
            int pick = -1;
            for (size_t i = 0; i < guns_.size() && pick < 0; ++i)
                if (guns_[i] && guns_[i]->available) pick = static_cast<int>(i);
            if (pick >= 0)
                hold(pick);
            else if (currentWeapon >= 0)
                hold(-1);
        }
        gun = currentGun();
    }

    PlayerControls* c = controls_.get();
    if (c) {
        c->poll();
        if (c->switchWeapon) {
            c->switchWeapon = false;
            if (armed()) SwitchWeapon();
            gun = currentGun();
        }
        if (c->zoomRequested) {
            c->zoomRequested = false;
            c->zoomPressed = !c->zoomPressed;
        }
        applyZoom(c->zoomPressed && gun);
        if (c->reload) {
            c->reload = false;
            if (gun && armed()) gun->Reload();
        }
    }
    if (gun) {
        gun->tick(c && c->fire && armed(), c && c->zoomPressed);
        kickView(gun->takeKick());
    }
    writeReadout();
}

void WeaponManager::kickView(float kick) {
    if (!motor_) return;
    // Up by the kick at once, then back down at recoilRecovery: a burst climbs, a pause settles.
    motor_->pitch -= kick;
    recoilOwed_ += kick;
    const float back = std::min(recoilOwed_, std::max(recoilRecovery, 0.0f) * engine::Time::deltaTime());
    motor_->pitch += back;
    recoilOwed_ -= back;
}

// The eye's camera, or the first under it: a rig may turn the head and carry the camera as a
// child of it (the map scenes do, for the chase camera of a story). Found once and kept while
// it stays active under the same eye, rather than searched for every frame.
engine::Camera* WeaponManager::eyeCamera() {
    const engine::Transform& e = eye();
    engine::Camera* camera = eyeCamera_.get();
    if (camera && eyeCameraOf_ == &e && camera->gameObject()->activeInHierarchy()) return camera;
    camera = e.getComponentInChildren<engine::Camera>();
    eyeCamera_ = engine::Ref<engine::Camera>(camera);
    eyeCameraOf_ = &e;
    return camera;
}

void WeaponManager::applyZoom(bool on) {
    engine::Camera* camera = eyeCamera();
    if (!camera) return;
    // The player's field of view, a setting the settings screen changes while the game runs.
    if (engine::SettingsStore::version() != viewSettingSeen_) {
        viewSettingSeen_ = engine::SettingsStore::version();
        if (engine::SettingsStore::HasKey(FieldOfViewSetting)) {
            const float fov =
                std::clamp(engine::SettingsStore::GetFloat(FieldOfViewSetting, 60), 40.0f, 110.0f);
            (unzoomedFieldOfView_ >= 0 ? unzoomedFieldOfView_ : camera->fieldOfView) = fov;
        }
    }
    Gun* gun = currentGun();
    // Zoomed, the eye looks along the sights: the held gun, magnified by the narrow view, would
    // fill the lower right, so its meshes are hidden until the zoom ends or another gun is held.
    // A fallen player holds nothing up either, until revived, nor one the game holstered; and a
    // camera away from the eye (a story's chase camera) sees the body's own gun instead.
    cameraAtEye_ = engine::Vector3::Distance(camera->transform().position(), eye().position()) <= EyeRadius;
    Gun* hide = on || !armed() || holstered || !cameraAtEye_ ? gun : nullptr;
    if (hiddenModel_.get() != hide) {
        showModel(hiddenModel_.get(), true);
        showModel(hide, false);
        hiddenModel_ = hide;
    }
    if (on && gun) {
        if (unzoomedFieldOfView_ < 0) unzoomedFieldOfView_ = camera->fieldOfView;
        camera->fieldOfView = gun->zoomFieldOfView;
    } else if (unzoomedFieldOfView_ >= 0) {
        camera->fieldOfView = unzoomedFieldOfView_;
        unzoomedFieldOfView_ = -1;
    }
}

void WeaponManager::showModel(Gun* gun, bool shown) {
    if (!gun) return;
    for (engine::MeshRenderer* mesh : gun->gameObject()->getComponentsInChildren<engine::MeshRenderer>(true))
        mesh->setEnabled(shown);
    for (engine::SkinnedMeshRenderer* mesh :
         gun->gameObject()->getComponentsInChildren<engine::SkinnedMeshRenderer>(true))
        mesh->setEnabled(shown);
}

void WeaponManager::writeReadout() {
    if (!ammoReadout)
        if (engine::World* world = engine::World::current()) ammoReadout = world->findFirst<AmmoReadout>();
    if (!ammoReadout) return;
    Gun* gun = currentGun();
    ammoReadout->loaded = gun ? gun->loaded : 0;
    ammoReadout->reserve = gun ? gun->reserve : 0;
}

void WeaponManager::reflect(engine::ClassBuilder<WeaponManager>& c) {
    c.field("firstWeapon", &WeaponManager::firstWeapon)
        .field("holstered", &WeaponManager::holstered)
        .field("autoReload", &WeaponManager::autoReload)
        .field("recoilRecovery", &WeaponManager::recoilRecovery)
        .field("switches", &WeaponManager::switches)
        .field("ammoReadout", &WeaponManager::ammoReadout)
        .field("currentWeapon", &WeaponManager::currentWeapon)
        .method("SwitchWeapon", &WeaponManager::SwitchWeapon)
        .method("Select", &WeaponManager::Select);
}

} // namespace fpskit
