// Delayed calls by method name, on game time.
#include <gtest/gtest.h>

#include "engine/engine.h"

#include <cmath>
#include <string>

using namespace engine;

namespace {

class InvokeCaller : public Behaviour {
    VH_COMPONENT(InvokeCaller, Behaviour)
public:
    int resets = 0, ticks = 0, again = 0, holds = 0, heldObjects = 0;
    void ResetAD() { ++resets; }
    void Tick() { ++ticks; }
    void Again() { // schedules itself with no delay
        ++again;
        invoke("Again", 0);
    }
    void Take(int) {}
    void Aim(GameObject*) {}
    void Hold(GameObject*) { ++heldObjects; }
    void Hold() { ++holds; }
    int waited = 0;
    Routine waitThenCount(float seconds) {
        co_await WaitForSeconds(seconds);
        ++waited;
    }
    static void reflect(ClassBuilder<InvokeCaller>& c) {
        c.method("ResetAD", &InvokeCaller::ResetAD)
            .method("Tick", &InvokeCaller::Tick)
            .method("Again", &InvokeCaller::Again);
        c.method("Take", &InvokeCaller::Take).method("Aim", &InvokeCaller::Aim);
        // The overload taking an object first: a call without an argument must still find the other.
        c.method("Hold", static_cast<void (InvokeCaller::*)(GameObject*)>(&InvokeCaller::Hold))
            .method("Hold", static_cast<void (InvokeCaller::*)()>(&InvokeCaller::Hold));
    }
};

class Invoke : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setConsole(false);
        Log::clear();
        registerClass<InvokeCaller>();
        world.setFrameStep(0.25f);
        object = world.createObject("Shop");
        caller = object->addComponent<InvokeCaller>();
    }
    World world;
    GameObject* object = nullptr;
    InvokeCaller* caller = nullptr;
};

TEST_F(Invoke, RunsByNameOnceItsGameTimeHasCome) {
    caller->invoke("ResetAD", 5);
    EXPECT_TRUE(caller->isInvoking("ResetAD"));
    EXPECT_TRUE(caller->isInvoking());
    world.runFrames(19); // 4.75 s
    EXPECT_EQ(caller->resets, 0);
    Time::setTimeScale(0); // game time stands still: so does the call
    world.runFrames(10);
    EXPECT_EQ(caller->resets, 0);
    Time::setTimeScale(1);
    world.runFrame(); // 5 s
    EXPECT_EQ(caller->resets, 1);
    EXPECT_FALSE(caller->isInvoking());
    world.runFrames(8);
    EXPECT_EQ(caller->resets, 1);
}

TEST_F(Invoke, UnknownOrArgumentTakingNameLogsAnErrorAndDoesNothing) {
    caller->invoke("Nope", 1);
    caller->invoke("Take", 1);
    caller->invoke("Aim", 1); // takes an object: not called with none
    EXPECT_FALSE(caller->isInvoking());
    ASSERT_EQ(Log::lines().size(), 3u);
    EXPECT_EQ(Log::lines()[0].level, LogLevel::Error);
    EXPECT_EQ(Log::lines()[0].text,
              "cannot call \"Nope\" on InvokeCaller of Shop: no such method without arguments");
    world.runFrames(8);
    EXPECT_EQ(caller->resets + caller->ticks, 0);
}

TEST_F(Invoke, AndBindingsCallTheOverloadWithoutAnArgument) {
    caller->invoke("Hold", 0.25f);
    world.runFrame();
    BindingList list;
    list.add(caller, "Hold");
    list.invoke();
    EXPECT_EQ(caller->holds, 2);
    EXPECT_EQ(caller->heldObjects, 0);
}

TEST_F(Invoke, RunsWhileDisabledOrInactive) {
    caller->invoke("ResetAD", 0.5f);
    caller->invoke("Tick", 1);
    caller->setEnabled(false);
    world.runFrames(2);
    EXPECT_EQ(caller->resets, 1);
    object->setActive(false);
    world.runFrames(2);
    EXPECT_EQ(caller->ticks, 1);
}

TEST_F(Invoke, DroppedWhenTheBehaviourOrItsObjectIsDestroyed) {
    caller->invoke("ResetAD", 0.5f);
    GameObject* other = world.createObject("Other");
    auto* second = other->addComponent<InvokeCaller>();
    second->invoke("ResetAD", 0.5f);
    Ref<InvokeCaller> first(caller);
    world.destroy(caller);
    world.destroy(other);
    world.runFrames(4); // the destroyed behaviours are freed: a call must not reach them
    EXPECT_FALSE(first);
}

TEST_F(Invoke, CancelByNameOrAll) {
    caller->invoke("ResetAD", 0.5f);
    caller->invokeRepeating("Tick", 0.5f, 0.5f);
    caller->cancelInvoke("ResetAD");
    EXPECT_FALSE(caller->isInvoking("ResetAD"));
    EXPECT_TRUE(caller->isInvoking("Tick"));
    world.runFrames(4);
    EXPECT_EQ(caller->resets, 0);
    EXPECT_EQ(caller->ticks, 2);
    caller->cancelInvoke();
    EXPECT_FALSE(caller->isInvoking());
    world.runFrames(4);
    EXPECT_EQ(caller->ticks, 2);
}

TEST_F(Invoke, RepeatingCatchesUpWithinAFrame) {
    caller->invokeRepeating("Tick", 1, 0.125f); // twice per 0.25 s frame
    world.runFrames(8);                         // up to 2 s: at 1, 1.125, ..., 2
    EXPECT_EQ(caller->ticks, 9);
}

TEST_F(Invoke, ACallScheduledDuringTheCallsWaitsForTheNextFrame) {
    caller->invoke("Again", 0);
    world.runFrames(3);
    EXPECT_EQ(caller->again, 3);
}

TEST_F(Invoke, RepeatIntervalTooShortIsRefused) {
    caller->invokeRepeating("Tick", 0, 1e-9f);
    caller->invokeRepeating("Tick", 0, -1);
    EXPECT_FALSE(caller->isInvoking());
    ASSERT_EQ(Log::lines().size(), 2u);
    EXPECT_NE(Log::lines()[0].text.find("the interval must be at least 0.00001 s"), std::string::npos);
}

// A delay of d at a frame step s runs in frame ceil(d / s) counted in decimals, though the float
// step and delay miss their decimals (five steps of 0.02f fall short of 0.1f). Delayed calls,
// their repeats, timed waits and timed destroys all keep to it.
TEST(InvokeTiming, DueInTheFirstFrameWhoseGameTimeReachesIt) {
    registerClass<InvokeCaller>();
    const struct {
        double step;
        double delay, repeat;
    } cases[] = {{0.02, 0.1, 0.1},          {0.02, 0.3, 0.06}, {1.0 / 60, 0.1, 0.05},
                 {1.0 / 60, 0.5, 1.0 / 30}, {0.1, 0.3, 0.7},   {0.1, 2.5, 0.1}};
    for (const auto& c : cases) {
        SCOPED_TRACE("step " + std::to_string(c.step) + ", delay " + std::to_string(c.delay));
        World w; // one world at a time: each case has its own
        w.setFrameStep(static_cast<float>(c.step));
        GameObject* o = w.createObject("Clock");
        auto* b = o->addComponent<InvokeCaller>();
        const auto delay = static_cast<float>(c.delay);
        b->invoke("ResetAD", delay);
        b->invokeRepeating("Tick", delay, static_cast<float>(c.repeat));
        b->startRoutine(b->waitThenCount(delay));
        Ref<GameObject> doomed(w.createObject("Doomed"));
        w.destroy(doomed.get(), delay);

        const int dueFrame = static_cast<int>(std::ceil(c.delay / c.step - 1e-9));
        for (int frame = 1; frame <= dueFrame + 300; ++frame) {
            w.runFrame();
            const bool due = frame >= dueFrame;
            ASSERT_EQ(b->resets, due ? 1 : 0) << "frame " << frame;
            ASSERT_EQ(b->waited, due ? 1 : 0) << "frame " << frame;
            ASSERT_EQ(static_cast<bool>(doomed), !due) << "frame " << frame;
            // Repeats at delay + k * repeat: as many as have come by this frame's time.
            const double since = frame * c.step - c.delay;
            const int ticks = since < -1e-9 ? 0 : 1 + static_cast<int>(std::floor(since / c.repeat + 1e-9));
            ASSERT_EQ(b->ticks, ticks) << "frame " << frame;
        }
    }
}

} // namespace
