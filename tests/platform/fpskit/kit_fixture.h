#pragma once
// Shared by the kit's tests: a world with physics, and builders for a floor, walls, a player
// rig and enemies, made in code the way a scene file would make them.

#include "fpskit/fpskit.h"
#include "physics/physics.h"
#include "platform/physics/physics_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace kit_test {

using namespace engine;
using namespace fpskit;
using physics_test::near;

struct Player {
    GameObject* object = nullptr;
    PlayerControls* controls = nullptr;
    PlayerMotor* motor = nullptr;
    PlayerVitals* vitals = nullptr;
    WeaponManager* weapons = nullptr;
    Vector3 feet() const { return object->transform().position(); }
};

class KitTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setConsole(false);
        Log::clear();
        registerFpsKitClasses();
        world_ = std::make_unique<World>();
        Random::seed(1);
        frameStep(1.0f / 60);
        // The navigation mesh is ready in the frame after it is asked for, as in the runner.
        SceneManager::setReproducibleAsync(true);
    }
    void TearDown() override {
        world_.reset();
        EnemyVitals::onEnemyDied.clear();
        PlayerVitals::onPlayerDied.clear();
        Log::setConsole(true);
    }

    void frameStep(float seconds) { world_->setFrameStep(seconds); }
    void frames(int count) { world_->runFrames(count); }
    void seconds(float s) { world_->runFor(s); }

    GameObject* object(const std::string& name, Vector3 position = {}, GameObject* parent = nullptr) {
        GameObject* o = world_->createObject(name, parent);
        o->transform().setPosition(position);
        return o;
    }
    // A static box centred at `center`.
    GameObject* block(const std::string& name, Vector3 center, Vector3 size) {
        GameObject* o = object(name, center);
        o->addComponent<BoxCollider>()->size = size;
        return o;
    }
    GameObject* floor(float size = 60) { return block("Floor", {0, -0.5f, 0}, {size, 1, size}); }

    // A player standing at `feet`, driven by hand (useInput off), with one rifle.
    Player player(Vector3 feet, bool withGun = true) {
        Player p;
        p.object = object("Player", feet);
        p.object->setActive(false);
        p.object->setTag("Player");
        auto* capsule = p.object->addComponent<CapsuleCollider>();
        capsule->center = {0, 0.9f, 0};
        capsule->radius = 0.4f;
        capsule->height = 1.8f;
        auto* body = p.object->addComponent<Rigidbody>();
        body->isKinematic = true;
        body->useGravity = false;
        p.controls = p.object->addComponent<PlayerControls>();
        p.controls->useInput = false;
        p.motor = p.object->addComponent<PlayerMotor>();
        p.vitals = p.object->addComponent<PlayerVitals>();
        p.weapons = p.object->addComponent<WeaponManager>();
        GameObject* head = object("Head", feet + Vector3{0, 1.6f, 0}, p.object);
        p.motor->head = &head->transform();
        if (withGun)
            object("Rifle", feet + Vector3{0.3f, 1.4f, 0.4f}, p.object)->addComponent<Gun>()->available =
                true;
        p.object->setActive(true);
        return p;
    }

    // An enemy standing at `feet`, facing along `heading` (degrees about y).
    EnemyBrain* enemy(const std::string& name, Vector3 feet, float heading = 0) {
        GameObject* o = object(name, feet);
        o->setActive(false);
        o->transform().setRotation(Quaternion::Euler(0, heading, 0));
        auto* capsule = o->addComponent<CapsuleCollider>();
        capsule->center = {0, 0.9f, 0};
        capsule->radius = 0.4f;
        capsule->height = 1.8f;
        auto* body = o->addComponent<Rigidbody>();
        body->isKinematic = true;
        body->useGravity = false;
        o->addComponent<EnemyVitals>();
        auto* brain = o->addComponent<EnemyBrain>();
        o->setActive(true);
        return brain;
    }
    static EnemyVitals* vitals(EnemyBrain* brain) { return brain->getComponent<EnemyVitals>(); }

    // The test arena the scenario scripts play in (tests/scenarios/fpskit/scenes/Arena.json): a
    // floor, walls, the player with a bot, three enemies and a health kit.
    void arena() {
        SceneManager::setSceneDirectory(std::string(VH_SOURCE_DIR) + "/tests/scenarios/fpskit/scenes");
        ASSERT_TRUE(SceneManager::loadSceneNow("Arena")) << SceneManager::lastError();
    }
    template <class T> T* in(const std::string& path) {
        GameObject* o = world_->findByPath(path);
        EXPECT_TRUE(o) << path;
        return o ? o->getComponent<T>() : nullptr;
    }

    std::unique_ptr<World> world_;
};

} // namespace kit_test
