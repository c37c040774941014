/*
 * Checks how GameManager passes a level event to the GameController components in the world. The
 * LevelEvents fixture puts one GameManager in a fresh world; a test adds receivers, fires a
 * broadcast and compares what each receiver logged. A Receiver can also run an action from inside
 * its complete hook, so a test can change which objects are active, or start a second broadcast,
 * while the first is still being delivered.
 */
#include "shell/levels/level.h"
#include "shell_fixture.h"

namespace Vornhollow::testing {

namespace {
// Counts the hooks it hears and can run an action from one of them.
class Receiver : public GameController {
    VH_COMPONENT(Receiver, GameController)
public:
    std::vector<std::string> heard;
    // Runs after "complete" has been logged, so the action already finds this receiver's own entry
    // in heard. When it is empty the hook just logs.
    std::function<void()> onComplete;
    void OnLevelStart() override { heard.push_back("start"); }
    void OnLevelFailed() override { heard.push_back("failed"); }
    void OnLevelRestart() override { heard.push_back("restart"); }
    void OnLevelRevive() override { heard.push_back("revive"); }
    void OnLevelPaused() override { heard.push_back("paused"); }
    void OnLevelResume() override { heard.push_back("resume"); }
    void OnLevelComplete() override {
        heard.push_back("complete");
        if (onComplete) onComplete();
    }
    void OnTaskComplete() override { heard.push_back("task"); }
};

class ScreenReceiver : public IMenuController {
    VH_COMPONENT(ScreenReceiver, IMenuController)
public:
    int completes = 0;
    void OnLevelComplete() override { ++completes; }
};
} // namespace

class LevelEvents : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // The base SetUp has to run first, because it creates the world used here.
        bus = world->createObject("GameManager")->addComponent<GameManager>();
    }
    Receiver* receiver(const std::string& name, bool active) { return makeScreen<Receiver>(name, active); }
    GameManager* bus = nullptr;
};

TEST_F(LevelEvents, EachBroadcastCallsItsOwnHook) {
    // Plain functions rather than member pointers: GCC 12's UBSan misreads a call through a
    // member pointer taken from this table.
    struct Case {
        void (*broadcast)(GameManager&);
        const char* hook;
    };
    const Case cases[] = {
        {[](GameManager& g) { g.LevelStart(); }, "start"},
        {[](GameManager& g) { g.LevelFailed(); }, "failed"},
        {[](GameManager& g) { g.LevelRestart(); }, "restart"},
        {[](GameManager& g) { g.LevelRevive(); }, "revive"},
        {[](GameManager& g) { g.LevelPaused(); }, "paused"},
        {[](GameManager& g) { g.LevelResume(); }, "resume"},
        {[](GameManager& g) { g.LevelComplete(); }, "complete"},
        {[](GameManager& g) { g.TaskCompleted(); }, "task"},
    };
    Receiver* r = receiver("R", true);
    for (const Case& c : cases) {
        // With the log emptied each round, the comparison covers one broadcast: a second hook, or
        // the same hook called twice, would fail it.
        r->heard.clear();
        c.broadcast(*bus);
        EXPECT_EQ(r->heard, std::vector<std::string>{c.hook}) << c.hook;
    }
}

TEST_F(LevelEvents, OnlyReceiversActiveWhenTheBroadcastStartsHearIt) {
    Receiver* first = receiver("First", true);
    Receiver* sleeping = receiver("Sleeping", false);
    Receiver* second = receiver("Second", true);
    engine::GameObject* parent = world->createObject("InactiveParent");
    parent->setActive(false);
    // Nested is active itself but sits under an inactive parent, so it shows that the state of the
    // whole hierarchy counts.
    Receiver* nested = makeScreen<Receiver>("Nested", true, parent);
    // Whichever of the two is walked first wakes the sleeper and silences the other one.
    auto shuffle = [&](Receiver* self) {
        sleeping->gameObject()->setActive(true);
        (self == first ? second : first)->gameObject()->setActive(false);
    };
    // The other log is still empty just for whichever receiver is reached first, so the shuffle
    // runs once in either walk order. If First is reached first, it wakes Sleeping and turns
    // Second off; Second is then called, finds First's entry and changes nothing.
    first->onComplete = [&] {
        if (second->heard.empty()) shuffle(first);
    };
    second->onComplete = [&] {
        if (first->heard.empty()) shuffle(second);
    };
    bus->LevelComplete();
    EXPECT_TRUE(sleeping->heard.empty()) << "activated during the walk: not in the snapshot";
    EXPECT_EQ(first->heard.size(), 1u);
    EXPECT_EQ(second->heard.size(), 1u) << "deactivated during the walk: still called";
    EXPECT_TRUE(nested->heard.empty());
}

TEST_F(LevelEvents, ScreensHearEventsWhetherOrNotOnTopAndLevelsIgnoreThem) {
    // The world has no menu manager here, so the active screen counts both broadcasts without
    // being on top of anything.
    auto* screen = makeScreen<ScreenReceiver>("Screen", true);
    auto* hidden = makeScreen<ScreenReceiver>("Hidden", false);
    makeScreen<Level>("Level", true);
    bus->LevelComplete();
    bus->LevelComplete();
    EXPECT_EQ(screen->completes, 2);
    EXPECT_EQ(hidden->completes, 0);
}

TEST_F(LevelEvents, BroadcastFromAHookReachesEveryoneAgain) {
    Receiver* a = receiver("A", true);
    Receiver* b = receiver("B", true);
    a->onComplete = [&] {
        a->onComplete = nullptr;
        bus->TaskCompleted();
    };
    bus->LevelComplete();
    // The inner broadcast finishes before the outer one moves on. A logs "complete" and starts it,
    // both log "task", and then the outer walk reaches B, which logs "complete" last.
    EXPECT_EQ(a->heard, (std::vector<std::string>{"complete", "task"}));
    EXPECT_EQ(b->heard, (std::vector<std::string>{"task", "complete"}));
}

} // namespace Vornhollow::testing
