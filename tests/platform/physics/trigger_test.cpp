/*
 * Checks which trigger events are sent, to whom, in what order and at which step. Recorder
 * components on the objects write each event as a line into one shared journal, and the tests run
 * some steps, take the lines and compare them with the exact list expected. Because taking empties
 * the journal, each comparison covers just what happened since the one before.
 */
#include "physics_fixture.h"

using namespace physics_test;

namespace {

// A single static list, since the recorders sit on engine objects and have no link to the fixture.
// It outlives each test, which is why SetUp clears it.
std::vector<std::string>& journal() {
    static std::vector<std::string> lines;
    return lines;
}

// Writes "<own object> <event> <other object>" for each trigger call it gets.
class Recorder : public Behaviour {
    VH_COMPONENT(Recorder, Behaviour)
public:
    void onTriggerEnter(Collider& other) override { note("enter", other); }
    void onTriggerStay(Collider& other) override { note("stay", other); }
    void onTriggerExit(Collider& other) override { note("exit", other); }

private:
    void note(const char* what, Collider& other) {
        // The other side is named by the object that holds the collider, so a sensor on a child
        // appears under the child's name and not its body's.
        journal().push_back(name() + " " + what + " " + other.gameObject()->name());
    }
};

class TriggerTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        journal().clear();
    }
    // The journal since the last call, then cleared.
    std::vector<std::string> take() {
        std::vector<std::string> out;
        out.swap(journal());
        return out;
    }
    // A static trigger without a body, spanning x = 4 to 6. A partner therefore has to bring the
    // body.
    GameObject* gate() {
        GameObject* g = object("Gate", {5, 0, 0});
        box(g, {2, 2, 2})->isTrigger = true;
        g->addComponent<Recorder>();
        return g;
    }
    Rigidbody* ball(Vector3 position, Vector3 velocity) {
        Rigidbody* rb = body("Ball", position);
        rb->gameObject()->addComponent<SphereCollider>()->radius = 0.25f;
        rb->gameObject()->addComponent<Recorder>();
        rb->setVelocity(velocity);
        return rb;
    }
};

using Lines = std::vector<std::string>;

} // namespace

TEST_F(TriggerTest, AMovingBodyEntersStaysAndLeavesOncePerStepOnBothSides) {
    gate();
    // After step n the centre is at 0.1 * n. Step 38 puts it at 3.8, the first position past 3.75,
    // so that is the enter; steps 39 to 62 are the 24 stays, and step 63, at 6.3, is past 6.25 and
    // gives the exit.
    ball({0, 0, 0}, {5, 0, 0}); // 0.1 m a step; it overlaps the gate from x = 3.75 to 6.25
    std::vector<int> enters, stays, exits;
    for (int step = 1; step <= 80; ++step) {
        steps(1);
        const Lines lines = take();
        if (lines.empty()) continue;
        // A step brings one kind of event, once for each side, with the gate told first.
        ASSERT_EQ(lines.size(), 2u) << "step " << step;
        if (lines[0] == "Gate enter Ball") {
            EXPECT_EQ(lines[1], "Ball enter Gate");
            enters.push_back(step);
        } else if (lines[0] == "Gate stay Ball") {
            EXPECT_EQ(lines[1], "Ball stay Gate");
            stays.push_back(step);
        } else {
            EXPECT_EQ(lines[0], "Gate exit Ball");
            EXPECT_EQ(lines[1], "Ball exit Gate");
            exits.push_back(step);
        }
    }
    EXPECT_EQ(enters, std::vector<int>{38});
    ASSERT_EQ(stays.size(), 24u);
    EXPECT_EQ(stays.front(), 39);
    EXPECT_EQ(stays.back(), 62);
    EXPECT_EQ(exits, std::vector<int>{63});
}

TEST_F(TriggerTest, LeavingByDeactivationOrDestructionGivesTheOtherSideAnExitAndNoMoreStays) {
    gate();
    Rigidbody* rb = ball({5, 0, 0}, {0, 0, 0});
    steps(2);
    EXPECT_EQ(take(), (Lines{"Gate enter Ball", "Ball enter Gate", "Gate stay Ball", "Ball stay Gate"}));

    rb->gameObject()->setActive(false);
    // The exit arrives during setActive, before another step runs, and goes to the gate alone
    // because the ball is no longer active.
    EXPECT_EQ(take(), Lines{"Gate exit Ball"});
    steps(3);
    EXPECT_EQ(take(), Lines{});

    rb->gameObject()->setActive(true);
    steps(1);
    EXPECT_EQ(take(), (Lines{"Gate enter Ball", "Ball enter Gate"}));

    // Unlike deactivation, destroy is deferred: the next step still reports a stay to both sides,
    // and the gate's exit follows when the ball is removed.
    world_->destroy(rb->gameObject()); // at the end of the frame
    steps(1);
    EXPECT_EQ(take(), (Lines{"Gate stay Ball", "Ball stay Gate", "Gate exit Ball"}));
    steps(3);
    EXPECT_EQ(take(), Lines{});
}

TEST_F(TriggerTest, APairNeedsATriggerAndABodyOnOneSide) {
    GameObject* g = gate();
    // A static collider inside the trigger: nothing.
    GameObject* post = object("Post", {5, 0, 0});
    box(post, {0.5f, 0.5f, 0.5f});
    post->addComponent<Recorder>();
    // A kinematic body moved in by its transform.
    Rigidbody* lift = body("Lift", {5, -10, 0});
    lift->isKinematic = true;
    box(lift->gameObject(), {0.5f, 0.5f, 0.5f});
    lift->gameObject()->addComponent<Recorder>();
    // A trigger that moves with a body, next to a static wall.
    Rigidbody* probe = body("Probe", {20, 0, 0});
    GameObject* sensor = object("Sensor", {20, 0, 0}, probe->gameObject());
    // The radius is left at its default, and the test relies on it being between 0.3 and 1.5: the
    // wall's face is at x = 21.5, out of reach from 20 but within reach from 21.2.
    sensor->addComponent<SphereCollider>()->isTrigger = true;
    sensor->addComponent<Recorder>();
    GameObject* wall = object("Wall", {22, 0, 0});
    box(wall, {1, 4, 4});
    wall->addComponent<Recorder>();
    steps(2);
    EXPECT_EQ(take(), Lines{});

    // Both bodies are moved through their transforms, not by velocity, and the next step must
    // still notice the new overlaps. The sensor is a child of the probe and moves with it.
    lift->transform().setPosition({5, 0, 0});
    probe->transform().setPosition({21.2f, 0, 0});
    steps(1);
    EXPECT_EQ(take(),
              (Lines{"Gate enter Lift", "Lift enter Gate", "Sensor enter Wall", "Wall enter Sensor"}));

    // The trigger flag comes off: a plain collider and a static one no longer meet.
    g->getComponent<BoxCollider>()->isTrigger = false;
    // Clearing the flag sends nothing by itself; the exits come with this step, while the
    // untouched pair of sensor and wall goes on with its stays.
    steps(1);
    EXPECT_EQ(take(), (Lines{"Gate exit Lift", "Lift exit Gate", "Sensor stay Wall", "Wall stay Sensor"}));
}
