#pragma once
// Shared by the physics tests: a world stepped one physics step per frame, and helpers that
// put bodies and colliders into it.

#include "engine/engine.h"
#include "physics/physics.h"
#include "support/near.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace physics_test {

using namespace engine;

using test_support::near;

class PhysicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setConsole(false);
        Log::clear();
        registerPhysicsClasses();
        world_ = std::make_unique<World>();
        useStep(0.02f);
    }
    void TearDown() override {
        world_.reset();
        Log::setConsole(true);
    }

    // One frame is exactly one physics step of `step` seconds.
    void useStep(float step) {
        Time::setFixedDeltaTime(step);
        world_->setFrameStep(step);
    }
    void steps(int count) { world_->runFrames(count); }

    GameObject* object(const std::string& name, Vector3 position = {}, GameObject* parent = nullptr) {
        GameObject* o = world_->createObject(name, parent);
        o->transform().setPosition(position);
        return o;
    }
    Rigidbody* body(const std::string& name, Vector3 position = {}, bool gravity = false) {
        auto* rb = object(name, position)->addComponent<Rigidbody>();
        rb->useGravity = gravity;
        return rb;
    }
    BoxCollider* box(GameObject* o, Vector3 size = {1, 1, 1}) {
        auto* b = o->addComponent<BoxCollider>();
        b->size = size;
        return b;
    }

    // An inline height field; its fields are set before it wakes, as a scene file does.
    TerrainCollider* terrain(const std::string& name, Vector3 position, Vector3 size,
                             std::vector<float> heights) {
        GameObject* o = object(name, position);
        o->setActive(false);
        auto* t = o->addComponent<TerrainCollider>();
        t->size = size;
        t->heights = std::move(heights);
        o->setActive(true);
        return t;
    }

    std::unique_ptr<World> world_;
};

} // namespace physics_test
