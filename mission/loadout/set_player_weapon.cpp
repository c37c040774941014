/*
 * Carries the equipped gun into the level from two stores: awake reads the settings store for the
 * kit's first weapon, while WeaponSettings reads DataCentre to mark a gun available.
 * WeaponSettings runs on enable and again from start, after DataCentre has been loaded.
 */
#include "mission/loadout/set_player_weapon.h"

#include "engine/core/settings_store.h"
#include "shell/scene_objects.h"
#include "storage/data_centre.h"

#include <string>

namespace Vornhollow {

namespace {
constexpr int kWeapons = 5;
bool isWeapon(int index) {
    return index >= 0 && index < kWeapons;
}
} // namespace

void SetPlayerWeapon::awake() {
    weapon = engine::World::current()->findFirst<fpskit::WeaponManager>();
    const int stored = engine::SettingsStore::GetInt("equipedGun", 0);
    // The stored index counts from 0 and firstWeapon from 1, so a stored 2 becomes 3.
    if (fpskit::WeaponManager* manager = weapon.get(); manager && isWeapon(stored))
        manager->firstWeapon = stored + 1;
}

void SetPlayerWeapon::start() {
    DataCentre::Load();
    engine::Log::info("Equiped" + std::to_string(DataCentre::equipedGun));
    engine::Log::info(std::to_string(engine::SettingsStore::GetInt("equipedGun", 0)));
    InputComponent = engine::World::current()->findFirst<fpskit::PlayerControls>();
    // Repeated because the onEnable call came before the Load above and could not see its result.
    WeaponSettings();
}

// Only sets the flag, so a gun marked by an earlier call stays available.
void SetPlayerWeapon::WeaponSettings() {
    const int equipped = DataCentre::equipedGun;
    if (!isWeapon(equipped)) return;
    engine::GameObject* object = entryAt(weapons, static_cast<size_t>(equipped)).get();
    if (fpskit::Gun* gun = object ? object->getComponent<fpskit::Gun>() : nullptr) gun->available = true;
}

void SetPlayerWeapon::reflect(engine::ClassBuilder<SetPlayerWeapon>& c) {
    c.field("weapons", &SetPlayerWeapon::weapons)
        .field("weapon", &SetPlayerWeapon::weapon)
        .field("InputComponent", &SetPlayerWeapon::InputComponent)
        .method("WeaponSettings", &SetPlayerWeapon::WeaponSettings);
}

} // namespace Vornhollow
