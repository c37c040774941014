// Scene files and the game name the kit's classes, fields and methods letter for letter.
#include "fpskit/fpskit.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using engine::TypeInfo;

// Names are looked up as strings at run time, so a renamed or unregistered member still compiles
// and only shows up here.
TEST(FpsKitRegistration, ClassesFieldsAndMethodsGoByTheirSceneNames) {
    fpskit::registerFpsKitClasses();
    fpskit::registerFpsKitClasses(); // a second time is harmless
    // A field registered but not listed here fails nothing, so a new name that scenes rely on has
    // to be added by hand.
    const std::vector<std::pair<const char*, std::vector<const char*>>> fields = {
        {"PlayerControls",
         {"moveX", "moveY", "lookX", "lookY", "fire", "jump", "sprint", "reload", "switchWeapon",
          "zoomRequested", "zoomPressed", "useInput"}},
        {"PlayerMotor", {"sprinting", "walkSpeed", "runSpeed", "jumpSpeed", "stepOffset", "head"}},
        {"WeaponManager", {"firstWeapon", "ammoReadout", "currentWeapon"}},
        {"Gun",
         {"available", "damage", "range", "fireInterval", "spread", "magazineSize", "loaded", "reserve",
          "reloadTime"}},
        {"PlayerVitals", {"hitPoints", "maxHitPoints", "healthReadout"}},
        {"HealthReadout", {"hitPoints"}},
        {"AmmoReadout", {"loaded", "reserve"}},
        {"EnemyRoster", {"liveEnemies"}},
        {"EnemyBrain",
         {"patrolPoints", "sightRange", "fieldOfView", "coverDistance", "accuracy", "state", "target"}},
        {"EnemyVitals", {"hitPoints", "removeDelay"}},
        {"FollowCamera", {"target", "distance", "height", "damping"}},
        {"PlayerBot", {"passive", "lowHealth"}},
        {"HealthPickup", {"amount"}},
    };
    for (const auto& [name, names] : fields) {
        const TypeInfo* type = TypeInfo::findByName(name);
        // Stops the test at the first class that is unknown or cannot be created, because the
        // field lookups below go through this pointer.
        ASSERT_TRUE(type && type->canCreate()) << name;
        for (const char* field : names) EXPECT_TRUE(type->findField(field)) << name << "." << field;
    }
    const std::vector<std::pair<const char*, const char*>> methods = {
        {"PlayerVitals", "ApplyDamage"},   {"PlayerVitals", "Heal"},
        {"EnemyVitals", "ApplyDamage"},    {"Gun", "Reload"},
        {"WeaponManager", "SwitchWeapon"}, {"PlayerMotor", "Teleport"},
    };
    // The type is used without a null check: each class in this list also stands in `fields`,
    // where the loop above has asserted it. Keep that so when adding a method.
    for (const auto& [name, method] : methods)
        EXPECT_TRUE(TypeInfo::findByName(name)->findMethod(method)) << name << "." << method;
    // Asks the type information, so the link to the base must be known there too.
    EXPECT_TRUE(TypeInfo::findByName("EnemyVitals")->isA(fpskit::Damageable::staticType()));
}
