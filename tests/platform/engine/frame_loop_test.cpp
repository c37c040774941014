// The order of one frame, the physics steps game time owes, and the clocks at time scale 0.
#include <gtest/gtest.h>

#include "engine/engine.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

std::vector<std::string> g_order;

class FrameStepper : public Behaviour {
    VH_COMPONENT(FrameStepper, Behaviour)
public:
    int steps = 0, updates = 0;
    bool record = true;
    void Due() { note("invoke"); }
    static void reflect(ClassBuilder<FrameStepper>& c) { c.method("Due", &FrameStepper::Due); }
    Routine wakeNextFrame() {
        co_await NextFrame();
        note("routine");
    }

protected:
    void start() override { note("start"); }
    void fixedUpdate() override {
        ++steps;
        note("fixed");
    }
    void update() override {
        ++updates;
        note("update");
    }
    void lateUpdate() override { note("late"); }
    void onDestroy() override { note("destroy"); }

private:
    void note(const char* what) {
        if (record) g_order.push_back(what);
    }
};

class Service : public WorldSystem {
public:
    explicit Service(World&) {}
    int steps = 0;
    void beginFrame() override { g_order.push_back("begin"); }
    void fixedStep(float) override {
        ++steps;
        g_order.push_back("step");
    }
    void endFrame() override { g_order.push_back("end"); }
};

class FrameLoop : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setConsole(false);
        g_order.clear();
        registerClass<FrameStepper>();
    }
    World world;
};

TEST_F(FrameLoop, OneFrameRunsInOrder) {
    world.setFrameStep(0.02f); // one physics step per frame
    world.service<Service>();
    GameObject* o = world.createObject("O");
    auto* s = o->addComponent<FrameStepper>();
    s->invoke("Due", 0);
    s->startRoutine(s->wakeNextFrame());
    world.destroy(o);
    world.atEndOfFrame([] { g_order.push_back("action"); });
    world.runFrame();
    const std::vector<std::string> expected = {"begin",   "start", "fixed",   "step",   "update", "invoke",
                                               "routine", "late",  "destroy", "action", "end"};
    EXPECT_EQ(g_order, expected);
}

TEST_F(FrameLoop, PhysicsStepsFollowGameTime) {
    auto& service = world.service<Service>();
    auto* s = world.createObject("O")->addComponent<FrameStepper>();
    s->record = false;
    world.setFrameStep(0.05f); // two and a half steps of 0.02 s per frame
    world.runFrames(10);
    EXPECT_EQ(s->steps, 25);
    EXPECT_EQ(service.steps, 25);
    Time::setTimeScale(2);
    world.runFrames(10);
    EXPECT_EQ(s->steps, 75);
    Time::setTimeScale(1);
    world.runFrame(2.0f); // a stall: game time takes at most the maximum frame time
    EXPECT_NEAR(Time::deltaTime(), Time::maximumDeltaTime(), 1e-6);
    EXPECT_EQ(s->steps, 75 + 16);
}

TEST_F(FrameLoop, TimeScaleZeroFreezesGameTimeButNotRealTime) {
    auto* s = world.createObject("O")->addComponent<FrameStepper>();
    s->record = false;
    world.setFrameStep(0.25f);
    world.runFrames(4);
    const float game = Time::time(), real = Time::unscaledTime();
    const int steps = s->steps;
    Time::setTimeScale(0);
    world.runFrames(4);
    EXPECT_EQ(Time::time(), game);
    EXPECT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_EQ(Time::unscaledTime(), real + 1.0f);
    EXPECT_EQ(Time::unscaledDeltaTime(), 0.25f);
    EXPECT_EQ(Time::frameCount(), 8);
    EXPECT_EQ(s->steps, steps); // no physics steps
    EXPECT_EQ(s->updates, 8);   // frames still run
    Time::setTimeScale(-3);     // taken as 0
    EXPECT_EQ(Time::timeScale(), 0.0f);
}

// runFor counts frames of the step: a whole number of steps when the time is one (a float step
// such as 0.02 is a little short of its decimal, which must not cost an extra frame), else
// enough frames to cover it; counted from now, whatever the clock already reads.
TEST_F(FrameLoop, RunForRunsAsManyFramesAsTheTimeHoldsSteps) {
    struct Case {
        float step, seconds;
        int frames;
    };
    const Case cases[] = {
        {0.02f, 1, 50},       {0.02f, 0.3f, 15}, {0.02f, 60, 3000}, {1.0f / 60, 0.5f, 30},
        {1.0f / 60, 10, 600}, {0.1f, 2.5f, 25},  {0.02f, 0.05f, 3}, {0.25f, 0.1f, 1},
        {0.02f, 0, 0},        {0.02f, -1, 0},    {0.001f, 1, 1000}, {0.0333f, 1, 31},
    };
    for (const Case& c : cases) {
        World w;
        w.setFrameStep(0.07f);
        w.runFrames(7); // a clock that does not start at 0
        w.setFrameStep(c.step);
        w.runFor(c.seconds);
        EXPECT_EQ(w.clock().frameCount - 7, c.frames) << c.seconds << " s of " << c.step << " s frames";
    }
}

TEST_F(FrameLoop, SmoothedFrameTimeFollowsTheFrameTime) {
    world.setFrameStep(0.1f);
    world.runFrame();
    EXPECT_FLOAT_EQ(Time::smoothDeltaTime(), 0.1f);
    world.setFrameStep(0.2f);
    world.runFrames(40);
    EXPECT_NEAR(Time::smoothDeltaTime(), 0.2f, 1e-4);
    EXPECT_NEAR(Time::time(), 8.1f, 1e-4);
}

} // namespace
