#include "mission/loadout/set_player_weapon.h"
#include "mission_fixture.h"

namespace Vornhollow::testing {

class Loadout : public MissionTest {
protected:
    // A rig with five guns (weapon 0 owned in the scene) and SetPlayerWeapon over them, created
    // once the store and the record hold their values. The scene's own first weapon is 4, which no
    // case's absent or valid store value gives, so a setting left unchanged shows.
    void arm() {
        engine::GameObject* rig = object("Player", nullptr, false);
        rig->addComponent<fpskit::PlayerControls>()->useInput = false;
        manager = rig->addComponent<fpskit::WeaponManager>();
        manager->firstWeapon = SceneFirstWeapon;
        auto* set = rig->addComponent<SetPlayerWeapon>();
        for (int i = 0; i < 5; ++i) {
            guns[i] = add<fpskit::Gun>("Gun" + std::to_string(i), rig);
            guns[i]->available = i == 0;
            set->weapons.push_back(guns[i]->gameObject());
        }
        rig->setActive(true);
        world->runFrames(2);
    }
    static constexpr int SceneFirstWeapon = 4;
    fpskit::WeaponManager* manager = nullptr;
    fpskit::Gun* guns[5] = {};
};

TEST_F(Loadout, TheStoreChoosesTheFirstWeaponAndTheRecordMarksItAvailable) {
    struct Case {
        int stored;    // the engine store's "equipedGun"; -1: absent
        int equipped;  // DataCentre::equipedGun as saved
        int first;     // the kit's firstWeapon after arming
        int available; // the gun marked available besides weapon 0, or -1
    };
    const int scene = SceneFirstWeapon;
    const Case cases[] = {{2, 2, 3, 2},     {-1, 0, 1, -1},     {0, 0, 1, -1}, {4, 4, 5, 4},
                          {7, 2, scene, 2}, {-3, 9, scene, -1}, {1, -1, 2, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "store " << c.stored << ", record " << c.equipped);
        world = std::make_unique<engine::World>();
        engine::SettingsStore::DeleteAll();
        if (c.stored != -1) engine::SettingsStore::SetInt("equipedGun", c.stored);
        DataCentre::equipedGun = c.equipped;
        DataCentre::Save();
        arm();
        EXPECT_EQ(manager->firstWeapon, c.first);
        for (int i = 1; i < 5; ++i) EXPECT_EQ(guns[i]->available, i == c.available) << i;
    }
    engine::Log::clear();
}

TEST_F(Loadout, LogsTheRecordedAndTheStoredWeapon) {
    engine::SettingsStore::SetInt("equipedGun", 3);
    DataCentre::equipedGun = 3;
    DataCentre::Save();
    arm();
    EXPECT_TRUE(logged("Equiped3"));
    EXPECT_EQ(manager->currentWeapon, 3);
}

} // namespace Vornhollow::testing
