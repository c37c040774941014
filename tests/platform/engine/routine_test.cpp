// Resumable routines: their waits, and when they are stopped.
#include <gtest/gtest.h>

#include "engine/engine.h"

#include <stdexcept>
#include <string>
#include <vector>

using namespace engine;

namespace {

class RoutineRunner : public Behaviour {
    VH_COMPONENT(RoutineRunner, Behaviour)
public:
    std::vector<std::string> log;
    int checks = 0;
    bool ready = false;

    // Adds the frame number to each entry, as in "frame@2", so comparing the log checks the frame
    // of each step as well as the order.
    void mark(const std::string& what) { log.push_back(what + "@" + std::to_string(Time::frameCount())); }

    Routine gameSeconds(float s) {
        co_await WaitForSeconds(s);
        mark("game");
    }
    Routine realSeconds(float s) {
        co_await WaitForRealSeconds(s);
        mark("real");
    }
    Routine until() {
        // Counts its own calls, which lets a test see how often the condition is evaluated and
        // that it is left alone once it has returned true.
        co_await WaitUntil([this] {
            ++checks;
            return ready;
        });
        mark("until");
    }
    Routine frames(int n) {
        for (int i = 0; i < n; ++i) {
            co_await NextFrame();
            mark("frame");
        }
    }
    Routine waitFor(RoutineHandle other) {
        co_await WaitForRoutine(other);
        mark("after");
    }
    // Stops itself twice while running, then carries on to its next wait, where it ends.
    Routine stopsItself() {
        co_await NextFrame();
        stopRoutine(self);
        stopRoutine(self);
        mark("rest of step");
        co_await NextFrame();
        mark("never");
    }
    // Set by the test from the result of startRoutine. The routine reads it only after its first
    // wait, by which time the assignment has been made.
    RoutineHandle self;
    // Starts an inner routine that deactivates the object while this one is still executing.
    Routine outer() {
        co_await NextFrame();
        startRoutine(inner());
        mark("outer goes on");
        co_await NextFrame();
        mark("never");
    }
    Routine inner() {
        gameObject()->setActive(false);
        // Makes this function a coroutine although it has nothing to wait for; without a co_
        // keyword it would be a plain function that returns no Routine.
        co_return;
    }
    Routine conditionDestroys() {
        co_await WaitUntil([this] {
            // Destroys the object that owns both this routine and the captured component, so
            // nothing after this line may touch a member. Returning false asks for another test,
            // which must not come.
            World::current()->destroyImmediate(gameObject());
            return false;
        });
        mark("never");
    }
    Routine throws() {
        co_await NextFrame();
        throw std::runtime_error("boom");
    }
};

class Routines : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setConsole(false);
        Log::clear();
        // With frames of 0.25 s, a wait of 0.5 s takes exactly two frames, and the frame numbers
        // in the expected logs can be exact.
        world.setFrameStep(0.25f);
        object = world.createObject("R");
        runner = object->addComponent<RoutineRunner>();
    }
    World world;
    GameObject* object = nullptr;
    RoutineRunner* runner = nullptr;
};

using Log_ = std::vector<std::string>;

// At scale 0 game time stands still while real time reaches 2 x 0.25 = 0.5 s at frame 2. The scale
// returns to 1 after frame 4, so the game wait needs frames 5 and 6.
TEST_F(Routines, GameSecondsStopAtScaleZeroRealSecondsDoNot) {
    runner->startRoutine(runner->gameSeconds(0.5f));
    runner->startRoutine(runner->realSeconds(0.5f));
    Time::setTimeScale(0);
    world.runFrames(4);
    EXPECT_EQ(runner->log, Log_({"real@2"}));
    Time::setTimeScale(1);
    world.runFrames(2);
    EXPECT_EQ(runner->log, Log_({"real@2", "game@6"}));
}

TEST_F(Routines, WaitUntilIsTestedOncePerFrame) {
    runner->startRoutine(runner->until());
    EXPECT_EQ(runner->checks, 0); // not in the frame it was started
    world.runFrames(3);
    EXPECT_EQ(runner->checks, 3);
    // The condition is tested a fourth time in frame 4, where it returns true. Frame 5 adds no
    // check, so the count stays at 4.
    runner->ready = true;
    world.runFrames(2);
    EXPECT_EQ(runner->checks, 4);
    EXPECT_EQ(runner->log, Log_({"until@4"}));
}

TEST_F(Routines, NextFrameAndWaitingForAnotherRoutine) {
    RoutineHandle three = runner->startRoutine(runner->frames(3));
    runner->startRoutine(runner->waitFor(three));
    EXPECT_FALSE(three.done());
    world.runFrames(5);
    EXPECT_TRUE(three.done());
    // The waiter comes later in the frame's list, so it goes on in the frame the other ends.
    EXPECT_EQ(runner->log, Log_({"frame@1", "frame@2", "frame@3", "after@3"}));
}

TEST_F(Routines, StoppedWhenTheObjectGoesInactiveNotWhenOnlyDisabled) {
    runner->startRoutine(runner->frames(10));
    // Disabling the component leaves the routine running, which the two entries logged over the
    // next two frames show.
    runner->setEnabled(false);
    world.runFrames(2);
    EXPECT_EQ(runner->log.size(), 2u);
    runner->setEnabled(true);
    // Going inactive for a moment is enough to end the routine: activating the object again does
    // not revive it, and the log stays at two entries.
    object->setActive(false);
    object->setActive(true);
    world.runFrames(2);
    EXPECT_EQ(runner->log.size(), 2u);
    EXPECT_FALSE(runner->startRoutine(runner->frames(1)).done()); // active again: starts
    object->setActive(false);
    // A start that is refused still returns a handle, one that is already done, and logs an error.
    EXPECT_TRUE(runner->startRoutine(runner->frames(1)).done());
    EXPECT_EQ(Log::lines().back().text, "cannot start a routine on R: the object is inactive");
}

TEST_F(Routines, StoppedWhenTheOwnerIsDestroyed) {
    RoutineHandle h = runner->startRoutine(runner->frames(10));
    world.destroy(runner);
    world.runFrame(); // resumes once, then the destroy at the end of the frame stops it
    EXPECT_TRUE(h.done());
    // More frames after the owner is gone, to show that nothing tries to resume the stopped
    // routine.
    world.runFrames(3);
}

TEST_F(Routines, StoppingItselfTwiceEndsAtTheNextWaitAndKeepsCounting) {
    // Both stops happen in frame 1, yet the step runs on to its next co_await and logs "rest of
    // step@1". The second stop must not be counted as the end of another routine.
    runner->self = runner->startRoutine(runner->stopsItself());
    RoutineHandle other = runner->startRoutine(runner->frames(10));
    world.runFrames(3);
    EXPECT_EQ(runner->log, Log_({"rest of step@1", "frame@1", "frame@2", "frame@3"}));
    object->setActive(false); // the other routine is still counted, so it stops too
    EXPECT_TRUE(other.done());
}

TEST_F(Routines, StoppedWhileExecutingUnderARoutineItStarted) {
    // In frame 1 the inner routine deactivates the object, which stops the outer one in the middle
    // of its step. It still logs its line, then ends at its next wait.
    runner->startRoutine(runner->outer());
    world.runFrames(3);
    EXPECT_EQ(runner->log, Log_({"outer goes on@1"}));
}

TEST_F(Routines, ConditionThatDestroysTheOwner) {
    runner->startRoutine(runner->conditionDestroys());
    // The second frame would test the condition again if the routine had outlived its owner.
    world.runFrames(2);
    EXPECT_EQ(world.objectCount(), 0u);
}

TEST_F(Routines, AnExceptionEndsTheRoutineWithAnError) {
    RoutineHandle h = runner->startRoutine(runner->throws());
    world.runFrames(2);
    EXPECT_TRUE(h.done());
    EXPECT_EQ(Log::lines().back().text, "routine stopped by an exception: boom");
}

TEST_F(Routines, SurviveASceneUnloadWithTheirObject) {
    Scene& first = world.activeScene();
    Scene& second = world.createScene("Second");
    // Takes the object out of the first scene, so the unload below ends only the routine on
    // "Local".
    object->keepAcrossLoads();
    GameObject* local = world.createObject("Local");
    auto* doomed = local->addComponent<RoutineRunner>();
    RoutineHandle lost = doomed->startRoutine(doomed->frames(10));
    RoutineHandle kept = runner->startRoutine(runner->frames(3));
    // The second scene becomes the active one before the first is unloaded, so the world still has
    // an active scene afterwards.
    world.setActiveScene(second);
    world.unloadScene(first);
    EXPECT_TRUE(lost.done());
    world.runFrames(3);
    EXPECT_TRUE(kept.done());
    EXPECT_EQ(runner->log.size(), 3u);
}

} // namespace
