#pragma once
// Shared by the helicopter tests: a world stepped one physics step per frame, a helicopter root
// with the components a test asks for, and ground to fly over.

#include "engine/engine.h"
#include "helicopter/controls/flight_controls_position_controller.h"
#include "helicopter/engine/engine_controller.h"
#include "helicopter/engine/fuel_controller.h"
#include "helicopter/register_helicopter.h"
#include "helicopter/rotor/flight_controls_physics_controller.h"
#include "helicopter/setup/helicopter_setup.h"
#include "input/input.h"
#include "physics/physics.h"
#include "support/near.h"
#include "ui/ui.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace helicopter_test {

using namespace engine;
using namespace Rotavex::HelicopterSimulation;

class HelicopterTest : public ::testing::Test {
protected:
    static constexpr float Step = 0.02f;

    void SetUp() override {
        Log::setConsole(false);
        Log::clear();
        registerEngineClasses();
        registerUiClasses();
        registerPhysicsClasses();
        Rotavex::registerHelicopterClasses();
        world_ = std::make_unique<World>();
        Input::reset();
        Time::setFixedDeltaTime(Step);
        world_->setFrameStep(Step);
    }
    void TearDown() override {
        world_.reset();
        Log::setConsole(true);
    }

    void frames(int count) { world_->runFrames(count); }
    void seconds(float s) { frames(static_cast<int>(std::lround(s / Step))); }

    GameObject* object(const std::string& name, Vector3 position = {}, GameObject* parent = nullptr) {
        GameObject* o = world_->createObject(name, parent);
        o->transform().setPosition(position);
        return o;
    }
    // The helicopter root: a rigid body without gravity unless asked, so a test sees only the
    // forces it looks at.
    GameObject* root(Vector3 position = {}, bool gravity = false) {
        GameObject* o = object("Helicopter", position);
        o->setLayer(Layers::IgnoreRaycast);
        o->addComponent<HelicopterSetup>();
        rb_ = o->addComponent<Rigidbody>();
        rb_->useGravity = gravity;
        rb_->mass = 2000;
        rb_->setInertiaTensor({10000, 10000, 10000});
        return o;
    }
    // A flat slab whose top is at `height`, on the Default layer.
    void ground(float height = 0) {
        GameObject* o = object("Ground", {0, height - 5, 0});
        o->addComponent<BoxCollider>()->size = {4000, 10, 4000};
    }

    std::unique_ptr<World> world_;
    Rigidbody* rb_ = nullptr;
};

using test_support::near;

} // namespace helicopter_test
