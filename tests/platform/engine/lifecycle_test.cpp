// Lifecycle calls as a table of scripts: each script builds objects, runs frames and may hook
// actions onto a call ("B:update"); the calls the engine made are compared as one line.
#include <gtest/gtest.h>

#include "engine/engine.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Shared by the probes, the frame marks and the hooks. Being global it outlives a test, so each
// fixture clears it in SetUp.
std::vector<std::string> g_events;
// The key is the full recorded text, such as "B:update".
std::multimap<std::string, std::function<void()>> g_hooks; // each runs once, on that call

// Records the call before running its hook, so whatever the hook causes appears after the call
// that set it off.
void note(const std::string& what) {
    g_events.push_back(what);
    auto it = g_hooks.find(what);
    if (it == g_hooks.end()) return;
    // The hook is moved out and erased before it runs, because it may create or destroy probes and
    // so enter note again. The nested calls then cannot run it twice, and no iterator is held
    // across them.
    auto fn = std::move(it->second);
    g_hooks.erase(it);
    fn();
}

class LifecycleProbe : public Behaviour {
    VH_COMPONENT(LifecycleProbe, Behaviour)
public:
    // Tells apart several probes on one object, as K1, K2 and K3 on K.
    std::string label; // the object's name when empty

protected:
    void awake() override { say("awake"); }
    void onEnable() override { say("enable"); }
    void start() override { say("start"); }
    void fixedUpdate() override { say("fixed"); }
    void update() override { say("update"); }
    void lateUpdate() override { say("late"); }
    void onDisable() override { say("disable"); }
    void onDestroy() override { say("destroy"); }

private:
    // The name is read at the time of the call, so the object must still be readable in onDisable
    // and onDestroy.
    void say(const char* what) { note((label.empty() ? gameObject()->name() : label) + ":" + what); }
};

// Marks the start of each frame in the record: "#1", "#2", ...
class FrameMarks : public WorldSystem {
public:
    explicit FrameMarks(World&) {}
    // The frame count has already advanced here, so the first mark is "#1", and it comes before
    // that frame's start calls.
    void beginFrame() override { g_events.push_back("#" + std::to_string(Time::frameCount())); }
};

struct Script {
    World& world;
    // An inactive object is switched off while it has no components yet, so a probe added later
    // stays asleep and nothing is recorded.
    GameObject* obj(const char* name, GameObject* parent = nullptr, bool active = true) {
        GameObject* o = world.createObject(name, parent);
        if (!active) o->setActive(false);
        return o;
    }
    // On an active object awake and onEnable run inside addComponent, before the label is set, and
    // are recorded under the object's name. A label covers them only when the object is inactive
    // at this point.
    LifecycleProbe* probe(GameObject* o, const char* label = "") {
        auto* p = o->addComponent<LifecycleProbe>();
        p->label = label;
        return p;
    }
    // Must come before the step that causes the call: for "B:awake" that means before the probe is
    // added.
    void on(const char* call, std::function<void()> fn) { g_hooks.emplace(call, std::move(fn)); }
    void frames(int n) { world.runFrames(n); }
};

struct Case {
    const char* name;
    std::function<void(Script&)> script;
    const char* expected;
};
// GoogleTest finds this by argument lookup and prints the case name instead of the raw bytes of
// the struct.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

// Puts one space between events and none at the ends, so {"#1", "A:start"} becomes "#1 A:start"
// and can be compared with the table's text.
std::string joined(const std::vector<std::string>& events) {
    std::string out;
    for (const std::string& e : events) out += (out.empty() ? "" : " ") + e;
    return out;
}

class Lifecycle : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        Log::setConsole(false);
        g_events.clear();
        g_hooks.clear();
        // Binary-exact steps: one physics step per frame, delays land on frame ends.
        world.setFrameStep(0.25f);
        Time::setFixedDeltaTime(0.25f);
        // Added before the script runs, so that frame 1 is marked too.
        world.service<FrameMarks>();
    }
    World world;
};

TEST_P(Lifecycle, CallsInOrder) {
    Script s{world};
    GetParam().script(s);
    EXPECT_EQ(joined(g_events), GetParam().expected);
    // A hook is erased when it fires, so one left over means its call never came and the script
    // did not test what it set up.
    EXPECT_TRUE(g_hooks.empty()) << "a hooked call never happened";
}

const Case kCases[] = {
    {"CreatedActiveWakesAtOnceAndStartsBeforeFirstUpdate",
     [](Script& s) {
         s.probe(s.obj("A"));
         s.frames(2);
     },
     "A:awake A:enable #1 A:start A:fixed A:update A:late #2 A:fixed A:update A:late"},
    {"InactiveObjectWakesWhenFirstActivated",
     [](Script& s) {
         GameObject* a = s.obj("A", nullptr, false);
         s.probe(a);
         s.frames(1);
         // Activated between frames: awake and enable come at once, start waits for frame 2.
         a->setActive(true);
         s.frames(1);
     },
     "#1 A:awake A:enable #2 A:start A:fixed A:update A:late"},
    {"ParentActivationKeepsEachChildsOwnFlag",
     [](Script& s) {
         GameObject* p = s.obj("P", nullptr, false);
         s.probe(p);
         s.probe(s.obj("C", p));
         GameObject* d = s.obj("D", p, false);
         s.probe(d);
         p->setActive(true);
         p->setActive(false);
         d->setActive(true); // its parent is inactive: nothing yet
         // P and C were awake before and get only enable. D kept its own flag while P was off, so
         // it wakes now for the first time.
         p->setActive(true);
     },
     "P:awake P:enable C:awake C:enable P:disable C:disable P:enable C:enable D:awake D:enable"},
    {"InactiveChildGetsNoStartOrUpdate",
     [](Script& s) {
         GameObject* p = s.obj("P");
         s.probe(p);
         GameObject* c = s.obj("C", p);
         s.probe(c);
         c->setActive(false);
         s.frames(1);
     },
     "P:awake P:enable C:awake C:enable C:disable #1 P:start P:fixed P:update P:late"},
    {"AwakeOnceEnableEachActivation",
     [](Script& s) {
         GameObject* a = s.obj("A");
         s.probe(a);
         a->setActive(false);
         a->setActive(true);
     },
     "A:awake A:enable A:disable A:enable"},
    {"DisabledBehaviourWakesButGetsNoCalls",
     [](Script& s) {
         GameObject* a = s.obj("A", nullptr, false);
         LifecycleProbe* p = s.probe(a);
         // Nothing is recorded, as the probe has not woken. Activation then gives awake without
         // enable, which follows when it is enabled after frame 1.
         p->setEnabled(false);
         a->setActive(true);
         s.frames(1);
         p->setEnabled(true);
         s.frames(1);
     },
     "A:awake #1 A:enable #2 A:start A:fixed A:update A:late"},
    {"DisabledMidFrameMissesTheRestOfIt",
     [](Script& s) {
         s.probe(s.obj("A"));
         LifecycleProbe* b = s.probe(s.obj("B"));
         // B comes after A in the update pass, so it loses both update and late of frame 1.
         s.on("A:update", [b] { b->setEnabled(false); });
         s.frames(2);
     },
     "A:awake A:enable B:awake B:enable #1 A:start B:start A:fixed B:fixed A:update B:disable A:late "
     "#2 A:fixed A:update A:late"},
    {"EnabledMidFrameStartsNextFrame",
     [](Script& s) {
         s.probe(s.obj("A"));
         LifecycleProbe* b = s.probe(s.obj("B"));
         b->setEnabled(false);
         // B has not started, so it gets neither update nor late in frame 1, though its turn in
         // both passes was still to come.
         s.on("A:update", [b] { b->setEnabled(true); });
         s.frames(2);
     },
     "A:awake A:enable B:awake B:enable B:disable #1 A:start A:fixed A:update B:enable A:late "
     "#2 B:start A:fixed B:fixed A:update B:update A:late B:late"},
    {"AddedDuringFrameStartsAtTheBeginningOfTheNext",
     [](Script& s) {
         s.probe(s.obj("A"));
         s.on("A:update", [&s] { s.probe(s.obj("B")); });
         // C is made in the start pass and B in the later update pass. Neither starts in frame 1,
         // and in frame 2 they start in the order they were added.
         s.on("A:start", [&s] { s.probe(s.obj("C")); });
         s.frames(2);
     },
     "A:awake A:enable #1 A:start C:awake C:enable A:fixed A:update B:awake B:enable A:late "
     "#2 C:start B:start A:fixed C:fixed B:fixed A:update C:update B:update A:late C:late B:late"},
    {"DestroyDuringFrameTakesEffectAtItsEnd",
     [](Script& s) {
         s.probe(s.obj("A"));
         GameObject* b = s.obj("B");
         s.probe(b);
         // B still gets its update and late. Disable and destroy follow after the late pass.
         s.on("A:update", [&s, b] { s.world.destroy(b); });
         s.frames(2);
     },
     "A:awake A:enable B:awake B:enable #1 A:start B:start A:fixed B:fixed A:update B:update A:late "
     "B:late B:disable B:destroy #2 A:fixed A:update A:late"},
    {"DestroyNowStopsEveryLaterCall",
     [](Script& s) {
         s.probe(s.obj("A"));
         GameObject* b = s.obj("B");
         s.probe(b);
         s.on("A:update", [&s, b] { s.world.destroyImmediate(b); });
         s.frames(2);
     },
     "A:awake A:enable B:awake B:enable #1 A:start B:start A:fixed B:fixed A:update B:disable B:destroy "
     "A:late #2 A:fixed A:update A:late"},
    {"ChildrenGoWithParentDisableBeforeDestroy",
     [](Script& s) {
         GameObject* p = s.obj("P");
         s.probe(p);
         s.probe(s.obj("C", p));
         // The whole tree is disabled first, parent before child, and only then destroyed in the
         // same order.
         s.world.destroyImmediate(p);
     },
     "P:awake P:enable C:awake C:enable P:disable C:disable P:destroy C:destroy"},
    {"OnDestroyOnlyForAwokenComponents",
     [](Script& s) {
         GameObject* never = s.obj("N", nullptr, false);
         s.probe(never);
         // This probe never woke, so it leaves no trace in the record.
         s.world.destroyImmediate(never);
         LifecycleProbe* b = s.probe(s.obj("B"));
         b->setEnabled(false);
         s.world.destroyImmediate(b); // awoken but disabled: no second onDisable
     },
     "B:awake B:enable B:disable B:destroy"},
    {"DelayedDestroyCountsGameTime",
     [](Script& s) {
         GameObject* a = s.obj("A");
         s.probe(a);
         // Frames 1 and 2 run at time scale 0 and add no game time, hence no fixed calls either.
         // Frames 3 and 4 add 0.25 s each, which reaches 0.5 s at the end of frame 4.
         s.world.destroy(a, 0.5f);
         Time::setTimeScale(0);
         s.frames(2);
         Time::setTimeScale(1);
         s.frames(3);
     },
     "A:awake A:enable #1 A:start A:update A:late #2 A:update A:late #3 A:fixed A:update A:late "
     "#4 A:fixed A:update A:late A:disable A:destroy #5"},
    {"AddedAndDestroyedInOneFrameNeverStarts",
     [](Script& s) {
         s.probe(s.obj("A"));
         s.on("A:update", [&s] {
             GameObject* b = s.obj("B");
             s.probe(b);
             // B was made in this same frame and goes at its end, so it is enabled and disabled
             // without a start.
             s.world.destroy(b);
         });
         s.frames(2);
     },
     "A:awake A:enable #1 A:start A:fixed A:update B:awake B:enable A:late B:disable B:destroy "
     "#2 A:fixed A:update A:late"},
    {"DestroyedByItsOwnAwake",
     [](Script& s) {
         // The object can already be found by path while its component wakes. The destroy waits
         // for the end of the frame, so B lives through all of frame 1.
         s.on("B:awake", [&s] { s.world.destroy(s.world.findByPath("B")); });
         s.probe(s.obj("B"));
         s.frames(2);
     },
     "B:awake B:enable #1 B:start B:fixed B:update B:late B:disable B:destroy #2"},
    {"SiblingDestroyedDuringParentDeactivation",
     [](Script& s) {
         GameObject* p = s.obj("P");
         GameObject* c1 = s.obj("C1", p);
         s.probe(c1);
         s.probe(s.obj("C2", p));
         s.probe(s.obj("C3", p));
         // C1 is already disabled when C2's call destroys it, so it gets destroy alone. The walk
         // over the children must survive losing one it has passed and still reach C3.
         s.on("C2:disable", [&s, c1] { s.world.destroyImmediate(c1); });
         p->setActive(false);
         p->setActive(true);
     },
     "C1:awake C1:enable C2:awake C2:enable C3:awake C3:enable C1:disable C2:disable C1:destroy "
     "C3:disable C2:enable C3:enable"},
    {"ComponentDestroyedDuringActivation",
     [](Script& s) {
         GameObject* k = s.obj("K", nullptr, false);
         LifecycleProbe* k1 = s.probe(k, "K1");
         s.probe(k, "K2");
         s.probe(k, "K3");
         // K1 is awake and enabled by now, so it gets disable and destroy in the middle of K2's
         // awake. The activation then goes on with K2 and K3, skipping and repeating nothing.
         s.on("K2:awake", [&s, k1] { s.world.destroyImmediate(k1); });
         k->setActive(true);
     },
     "K1:awake K1:enable K2:awake K1:disable K1:destroy K2:enable K3:awake K3:enable"},
    {"DeactivatedByItsOwnOnEnable",
     [](Script& s) {
         GameObject* a = s.obj("A", nullptr, false);
         s.probe(a);
         s.probe(s.obj("C", a));
         // A is off again before the activation reaches C, so C never wakes, and A gets no start
         // in frame 1.
         s.on("A:enable", [a] { a->setActive(false); });
         a->setActive(true);
         s.frames(1);
     },
     "A:awake A:enable A:disable #1"},
};

// The case name becomes part of the test name, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Table, Lifecycle, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

} // namespace

namespace {

class DestroyEdges : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setConsole(false);
        Log::clear();
        g_events.clear();
        g_hooks.clear();
    }
    World world;
};

TEST_F(DestroyEdges, AncestorDestroyedFromADescendantsOnDestroy) {
    GameObject* g = world.createObject("G");
    GameObject* p = world.createObject("P", g);
    GameObject* c = world.createObject("C", p);
    c->addComponent<LifecycleProbe>();
    world.createObject("Other");
    // G is an ancestor of P, whose destruction is still under way when this runs, so P and C are
    // reached a second time from above.
    g_hooks.emplace("C:destroy", [&] { world.destroyImmediate(g); });
    world.destroyImmediate(p);
    EXPECT_TRUE(g->destroyed());
    EXPECT_EQ(world.objectCount(), 1u); // only "Other"
    // A further frame shows that the nested destroy left nothing behind to be removed or counted
    // twice.
    world.runFrame();
    EXPECT_EQ(world.objectCount(), 1u);
}

TEST_F(DestroyEdges, NothingGoesUnderADestroyedObject) {
    GameObject* dead = world.createObject("Dead");
    GameObject* alive = world.createObject("Alive");
    world.destroyImmediate(dead);
    EXPECT_EQ(world.createObject("Child", dead), nullptr);
    // The refused move leaves the object at the root and logs the second error.
    alive->setParent(dead);
    EXPECT_EQ(alive->parent(), nullptr);
    ASSERT_EQ(Log::lines().size(), 2u);
    EXPECT_EQ(Log::lines()[0].level, LogLevel::Error);
    EXPECT_EQ(Log::lines()[0].text, "cannot create Child under Dead: that object is destroyed");
    world.runFrame();
    EXPECT_EQ(world.objectCount(), 1u);
    EXPECT_FALSE(alive->destroyed());
}

TEST_F(DestroyEdges, DestroyRequestsFromEndOfFrameWorkDoNotOutliveTheirTarget) {
    GameObject* a = world.createObject("A");
    GameObject* b = world.createObject("B");
    // Work at the end of the frame destroys A now and asks for B's destroy as well.
    world.atEndOfFrame([&] {
        world.destroy(a);
        world.destroy(b);
        // A now has a pending request and is already gone, so the request must be dropped. B's
        // request, made this late, is still served in the same frame.
        world.destroyImmediate(a);
    });
    world.runFrame();
    EXPECT_EQ(world.objectCount(), 0u);
    world.runFrame(); // must not touch A or B again
}

TEST_F(DestroyEdges, EndOfFrameBatchWithParentsChildrenAndAnUnload) {
    // Both orders of request: with the parent first, the child is already gone when its own
    // request comes up.
    for (bool childFirst : {true, false}) {
        GameObject* p = world.createObject("P");
        GameObject* c = world.createObject("C", p);
        GameObject* a = world.createObject("A");
        GameObject* b = world.createObject("B");
        b->addComponent<LifecycleProbe>();
        // Starts as a real object, so a null afterwards proves that the hook ran and did not find
        // A.
        GameObject* found = a;
        g_hooks.emplace("B:destroy", [&] { found = world.findByPath("A"); });
        world.destroy(childFirst ? c : p);
        world.destroy(childFirst ? p : c);
        world.destroy(a);
        world.destroy(b);
        world.runFrame();
        EXPECT_EQ(found, nullptr); // destroyed earlier in the same pass
        EXPECT_EQ(world.objectCount(), 0u);
        EXPECT_TRUE(world.activeScene().roots().empty());
    }
    // A scene unloaded from an onDestroy in the middle of the pass.
    Scene& first = world.activeScene();
    // Leaves a scene in the world once the first is unloaded. The objects below still go into the
    // first one.
    world.createScene("Next");
    world.destroy(world.createObject("X"));
    GameObject* y = world.createObject("Y");
    y->addComponent<LifecycleProbe>();
    world.createObject("Z");
    world.destroy(y);
    // X has been destroyed by now and Y is in the middle of it when their scene goes. Nobody asks
    // for Z's destroy, so a count of 0 shows that it went with the scene.
    g_hooks.emplace("Y:destroy", [&] { world.unloadScene(first); });
    world.runFrame();
    EXPECT_EQ(world.objectCount(), 0u);
}

} // namespace
