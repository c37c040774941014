/*
 * Answers which gun is held, where its shots start and whether the player can use it, falling back
 * sensibly when a component is absent.
 */
#include "fpskit/weapon_manager.h"

namespace fpskit {

Gun* WeaponManager::currentGun() const {
    // An index of -1 means no gun is held; with three guns only 0 to 2 pass, so callers must
    // expect null.
    if (currentWeapon < 0 || currentWeapon >= static_cast<int>(guns_.size())) return nullptr;
    return guns_[static_cast<size_t>(currentWeapon)].get();
}

void WeaponManager::SwitchWeapon() {}

bool WeaponManager::Select(int) {
    return false;
}

engine::Transform& WeaponManager::eye() const {
    return motor_ ? motor_->eye() : transform();
}

bool WeaponManager::armed() const {
    // A rig without vitals counts as living, so it can shoot.
    return !vitals_ || !vitals_->dead();
}

void WeaponManager::awake() {}
void WeaponManager::start() {}
void WeaponManager::update() {}

void WeaponManager::reflect(engine::ClassBuilder<WeaponManager>& c) {
    c.field("firstWeapon", &WeaponManager::firstWeapon)
        .field("ammoReadout", &WeaponManager::ammoReadout)
        .field("currentWeapon", &WeaponManager::currentWeapon)
        .method("SwitchWeapon", &WeaponManager::SwitchWeapon)
        .method("Select", &WeaponManager::Select);
}

} // namespace fpskit
