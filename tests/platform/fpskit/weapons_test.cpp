#include "kit_fixture.h"
#include "render/camera.h"
#include "render/renderers/mesh_renderer.h"

using namespace kit_test;

namespace {

class WeaponsTest : public KitTest {
protected:
    // A player at the origin facing +z with the guns given by their availability.
    Player armed(std::initializer_list<bool> available, int firstWeapon = 1) {
        floor();
        Player p = player({0, 0, 0}, false);
        p.object->setActive(false);
        int i = 0;
        for (bool a : available) {
            auto* gun = object("Gun" + std::to_string(i++), {0, 1.4f, 0.3f}, p.object)->addComponent<Gun>();
            gun->available = a;
            gun->spread = 0;
        }
        p.weapons->firstWeapon = firstWeapon;
        p.object->setActive(true);
        readout = object("HUD")->addComponent<AmmoReadout>();
        return p;
    }
    Gun* gun(const Player& p, int index) {
        return p.object->find("Gun" + std::to_string(index))->getComponent<Gun>();
    }
    // A target standing at `z` on the line of fire.
    EnemyVitals* target(float z) {
        GameObject* o = object("Target", {0, 0, z});
        auto* c = o->addComponent<CapsuleCollider>();
        c->center = {0, 0.9f, 0};
        c->height = 1.8f;
        auto* vitals = o->addComponent<EnemyVitals>();
        vitals->headFactor = 1; // the eye is at head height: these count plain hits
        return vitals;
    }

    AmmoReadout* readout = nullptr;
};

} // namespace

// The gun held at start is the first-weapon one when it is available, else the first available;
// switching cycles the available guns only.
TEST_F(WeaponsTest, FirstWeaponAndSwitchingKeepToAvailableGuns) {
    struct Case {
        std::initializer_list<bool> available;
        int firstWeapon;
        int held;
        int afterSwitch;
    };
    const Case cases[] = {
        {{true, false, true}, 3, 2, 0},
        {{true, false, true}, 2, 0, 2},  // not available: the first available one
        {{false, true, false}, 1, 1, 1}, // the only one: switching keeps it
        {{true, true, true}, 7, 0, 1},   // out of range
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.firstWeapon);
        TearDown();
        SetUp();
        Player p = armed(c.available, c.firstWeapon);
        frames(2);
        EXPECT_EQ(p.weapons->currentWeapon, c.held);
        for (int i = 0; i < static_cast<int>(c.available.size()); ++i)
            EXPECT_EQ(gun(p, i)->gameObject()->activeSelf(), i == c.held) << "only the held gun shows";
        p.controls->switchWeapon = true;
        frames(1);
        EXPECT_FALSE(p.controls->switchWeapon) << "served";
        EXPECT_EQ(p.weapons->currentWeapon, c.afterSwitch);
    }
}

// Arming after the manager started (as the game's weapon set-up does when it starts) is seen
// at the first frame; a gun made available later is picked up when none was held.
TEST_F(WeaponsTest, ArmingAtStartIsSeen) {
    Player p = armed({false, false});
    p.weapons->firstWeapon = 2;
    gun(p, 1)->available = true; // as a component's start would, before the first update
    frames(1);
    EXPECT_EQ(p.weapons->currentWeapon, 1);

    TearDown();
    SetUp();
    p = armed({false, false});
    frames(2);
    EXPECT_EQ(p.weapons->currentWeapon, -1);
    EXPECT_EQ(readout->loaded, 0);
    gun(p, 0)->available = true;
    frames(1);
    EXPECT_EQ(p.weapons->currentWeapon, 0);
    EXPECT_EQ(readout->loaded, 30);

    // A switch asked for (by a script) while nothing is held looks at every gun, the last too.
    TearDown();
    SetUp();
    p = armed({false, false});
    frames(2);
    gun(p, 1)->available = true;
    p.weapons->SwitchWeapon();
    EXPECT_EQ(p.weapons->currentWeapon, 1);
}

// Holding fire spends the magazine at the gun's rate whatever the frame rate; an empty magazine
// reloads by itself, moving what the reserve holds, and the readout follows.
TEST_F(WeaponsTest, AmmunitionAndReloadCounts) {
    for (float fps : {10.0f, 60.0f}) {
        SCOPED_TRACE(fps);
        TearDown();
        SetUp();
        frameStep(1 / fps);
        Player p = armed({true});
        Gun* g = gun(p, 0);
        g->fireInterval = 0.1f;
        g->magazineSize = 10;
        g->loaded = 10;
        g->reserve = 14;
        g->reloadTime = 1;
        frames(1);
        p.controls->fire = true;
        seconds(0.55f); // shots at 0, 0.1, ..., 0.5
        EXPECT_EQ(g->shotsFired, 6);
        EXPECT_EQ(readout->loaded, 4);
        seconds(0.5f); // four more, then empty: the reload starts
        EXPECT_EQ(g->shotsFired, 10);
        EXPECT_TRUE(g->reloading);
        p.controls->fire = false;
        seconds(1.1f);
        EXPECT_FALSE(g->reloading);
        EXPECT_EQ(readout->loaded, 10);
        EXPECT_EQ(readout->reserve, 4);

        g->loaded = 7;
        p.controls->reload = true;
        frames(1);
        EXPECT_FALSE(p.controls->reload);
        seconds(1.2f);
        EXPECT_EQ(readout->loaded, 10);
        EXPECT_EQ(readout->reserve, 1);
        g->loaded = 3;
        p.controls->reload = true;
        seconds(1.2f);
        EXPECT_EQ(readout->loaded, 4) << "only what the reserve held";
        EXPECT_EQ(readout->reserve, 0);
        p.controls->reload = true;
        frames(1);
        EXPECT_FALSE(g->reloading) << "nothing left to load";
    }
}

// A shot hurts the first Damageable on its line within range; a wall in between takes it.
TEST_F(WeaponsTest, ShotsHurtWhatTheyHit) {
    Player p = armed({true});
    Gun* g = gun(p, 0);
    g->damage = 30;
    g->automatic = false;
    g->range = 50;
    EnemyVitals* near = target(10);
    EnemyVitals* far = target(70);
    frames(1);
    p.controls->fire = true;
    frames(1);
    EXPECT_EQ(g->shotsFired, 1);
    EXPECT_FLOAT_EQ(near->hitPoints, 70);
    frames(10);
    EXPECT_EQ(g->shotsFired, 1) << "one shot per press";
    p.controls->fire = false;
    frames(1);

    block("Wall", {0, 1, 5}, {4, 3, 0.2f});
    p.controls->fire = true;
    frames(1);
    EXPECT_EQ(g->shotsFired, 2);
    EXPECT_FLOAT_EQ(near->hitPoints, 70) << "the wall took it";
    EXPECT_FLOAT_EQ(far->hitPoints, 100);
}

// A zoom request toggles the zoom and is cleared; a dead player cannot fire and shows no gun.
TEST_F(WeaponsTest, ZoomAndDeath) {
    Player p = armed({true});
    auto* camera = p.motor->head->gameObject()->addComponent<Camera>();
    camera->fieldOfView = 65;
    gun(p, 0)->zoomFieldOfView = 25;
    frames(1);
    p.controls->zoomRequested = true;
    frames(1);
    EXPECT_FALSE(p.controls->zoomRequested);
    EXPECT_TRUE(p.controls->zoomPressed);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 25);
    p.controls->zoomRequested = true;
    frames(1);
    EXPECT_FALSE(p.controls->zoomPressed);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 65);

    auto* model = object("Model", {}, gun(p, 0)->gameObject())->addComponent<MeshRenderer>();
    p.vitals->ApplyDamage(500);
    EXPECT_TRUE(p.vitals->dead());
    p.controls->fire = true;
    frames(10);
    EXPECT_EQ(gun(p, 0)->shotsFired, 0);
    EXPECT_FALSE(model->enabled()) << "a fallen player's gun is not drawn";
}

// A screen over the level holsters the gun: not drawn, drawn again once it is cleared.
TEST_F(WeaponsTest, AHolsteredGunIsNotDrawn) {
    Player p = armed({true});
    p.motor->head->gameObject()->addComponent<Camera>();
    auto* model = object("Model", {}, gun(p, 0)->gameObject())->addComponent<MeshRenderer>();
    frames(1);
    EXPECT_TRUE(model->enabled());
    p.weapons->holstered = true;
    frames(1);
    EXPECT_FALSE(model->enabled());
    p.weapons->holstered = false;
    frames(1);
    EXPECT_TRUE(model->enabled());
}

// A camera carried by a child of the head zooms as one on the head does; the held gun's meshes
// hide while zoomed, and while the camera stands away from the eye.
TEST_F(WeaponsTest, ZoomReachesACameraUnderTheHead) {
    Player p = armed({true});
    auto* camera =
        object("Eye", p.motor->head->position(), p.motor->head->gameObject())->addComponent<Camera>();
    camera->fieldOfView = 60;
    gun(p, 0)->zoomFieldOfView = 15;
    auto* model = object("Model", {}, gun(p, 0)->gameObject())->addComponent<MeshRenderer>();
    frames(1);
    p.controls->zoomRequested = true;
    frames(1);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 15);
    EXPECT_FALSE(model->enabled()) << "the held gun is not drawn while zoomed";
    p.controls->zoomRequested = true;
    frames(1);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 60);
    EXPECT_TRUE(model->enabled());

    // Carried off behind the player (a story's chase camera), it sees the body, not the held gun.
    camera->transform().setLocalPosition({0, 1, -4});
    frames(1);
    EXPECT_FALSE(p.weapons->cameraAtEye());
    EXPECT_FALSE(model->enabled());
    camera->transform().setLocalPosition({});
    frames(1);
    EXPECT_TRUE(model->enabled());
}
