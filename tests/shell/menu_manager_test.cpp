/*
 * Checks how MenuManager moves between screens. A switch has two halves: TopStack changes and the
 * current screen loses focus within the call, then the target is shown once SwitchMenuDelay has
 * passed in real time. The screens write their enabling, disabling and focus changes to one shared
 * list, and takeEvents empties it, so a test compares the exact order of what happened since its
 * last look.
 */
#include "shell_fixture.h"

namespace Vornhollow::testing {

using Strings = std::vector<std::string>;

class MenuSwitch : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // One second, against world frames of 0.1 seconds: runFor(0.9f) stops short of the delay
        // and runFor(1.1f) gets past it.
        manager = makeManager(1.0f);
        a = makeScreen<ScreenA>("A", true);
        b = makeScreen<ScreenB>("B", false);
        c = makeScreen<ScreenC>("C", false);
        manager->TopStack = a;
        // Creating A active has already recorded its enabling; dropping that lets each test start
        // with an empty list.
        takeEvents();
    }
    MenuManager* manager = nullptr;
    ScreenA* a = nullptr;
    ScreenB* b = nullptr;
    ScreenC* c = nullptr;
};

TEST_F(MenuSwitch, ForwardSwitchHidesCurrentAndShowsTargetAfterRealDelay) {
    a->LegalMenus = {b};
    a->SwitchNextMenu(b);
    // TopStack and the back link already point to the new state here, a full second before B
    // becomes visible.
    EXPECT_EQ(manager->TopStack.get(), b);
    EXPECT_EQ(b->getPreviousMenu(), a);
    EXPECT_EQ(takeEvents(), (Strings{"A blur", "A-"}));
    world->runFor(0.9f);
    EXPECT_FALSE(active(b)) << "neither screen shows while the switch waits";
    world->runFor(0.2f);
    EXPECT_TRUE(active(b));
    EXPECT_EQ(takeEvents(), (Strings{"B+", "B focus"}));
}

TEST_F(MenuSwitch, SubMenuLeavesCurrentShownUnderneathAndBackReturnsFocus) {
    a->LegalMenus = {b};
    manager->SubMenus = {makeScreen<ScreenB>("OtherB", false)}; // only the class counts
    takeEvents();
    a->SwitchNextMenu(b);
    EXPECT_TRUE(active(a));
    world->runFor(1.1f);
    EXPECT_EQ(takeEvents(), (Strings{"A blur", "B+", "B focus"}));

    b->SwitchPreviousMenu();
    EXPECT_EQ(manager->TopStack.get(), a);
    EXPECT_EQ(takeEvents(), (Strings{"B-", "B blur"})) << "the back switch deactivates before it blurs";
    // The back switch waits for the same delay before it gives focus back to A.
    world->runFor(1.1f);
    EXPECT_EQ(takeEvents(), (Strings{"A focus"})) << "A was never hidden, so only focus returns";
    EXPECT_EQ(b->getPreviousMenu(), a) << "the back switch leaves the link as it was";
}

TEST_F(MenuSwitch, ComparesExactClassesNotIdentities) {
    ScreenB* listedB = makeScreen<ScreenB>("ListedB", false);
    auto* sub = makeScreen<ScreenBSub>("BSub", false);
    a->LegalMenus = {c, listedB};
    takeEvents();

    a->SwitchNextMenu(sub); // a subclass of a listed class is illegal
    // A refused switch leaves no trace: the same screen on top, no back link, no blur, and nothing
    // waiting to happen 1.5 seconds later.
    EXPECT_EQ(manager->TopStack.get(), a);
    EXPECT_EQ(sub->getPreviousMenu(), nullptr);
    EXPECT_TRUE(active(a));
    world->runFor(1.5f);
    EXPECT_TRUE(takeEvents().empty());

    a->SwitchNextMenu(b); // another screen of a listed class is legal
    EXPECT_EQ(manager->TopStack.get(), b);
}

TEST_F(MenuSwitch, TargetListedTwiceSwitchesOnce) {
    // B matches two entries. If each match started a switch, the events below would appear twice.
    a->LegalMenus = {b, b};
    a->SwitchNextMenu(b);
    world->runFor(1.1f);
    EXPECT_EQ(takeEvents(), (Strings{"A blur", "A-", "B+", "B focus"}));
}

TEST_F(MenuSwitch, ZeroDelayActivatesWithinTheCall) {
    manager->SwitchMenuDelay = 0;
    a->LegalMenus = {b};
    // No frame is run after this call, so leaving A and showing B must both be finished when it
    // returns.
    a->SwitchNextMenu(b);
    EXPECT_FALSE(active(a));
    EXPECT_TRUE(active(b));
    EXPECT_EQ(takeEvents(), (Strings{"A blur", "A-", "B+", "B focus"}));
}

TEST_F(MenuSwitch, SwitchCompletesInRealTimeWhileGameTimeIsFrozen) {
    // Game time stands still at scale 0, as the last check confirms, so a delay counted in game
    // time would not end.
    engine::Time::setTimeScale(0);
    a->LegalMenus = {b};
    a->SwitchNextMenu(b);
    world->runFor(1.1f);
    EXPECT_TRUE(active(b));
    EXPECT_EQ(engine::Time::time(), 0.0f);
}

TEST_F(MenuSwitch, BackSwitchRefusesWithoutPreviousOrWhenNotOnTop) {
    EXPECT_FALSE(manager->SwitchPreviousMenu(a)) << "no previous screen";
    b->setPreviousMenu(a);
    manager->TopStack = a;
    EXPECT_FALSE(manager->SwitchPreviousMenu(b)) << "B is not on top";
    EXPECT_EQ(manager->TopStack.get(), a);

    // A destroyed previous screen counts as none.
    ScreenC* gone = makeScreen<ScreenC>("Gone", false);
    b->setPreviousMenu(gone);
    world->destroyImmediate(gone->gameObject());
    // B is put on top so that the destroyed previous screen is the one reason left for the
    // refusal.
    manager->TopStack = b;
    EXPECT_FALSE(manager->SwitchPreviousMenu(b));
}

TEST_F(MenuSwitch, OnTopIsDecidedByClassEvenForAScreenThatIsGone) {
    // TopStack names a screen of class B whose scene has gone; a new B may still go back.
    ScreenB* oldB = makeScreen<ScreenB>("OldB", true);
    manager->TopStack = oldB;
    world->destroyImmediate(oldB->gameObject());
    // The reference already reads as empty, so the back switch below can succeed only if the class
    // of the screen on top is still known after the object is gone.
    ASSERT_FALSE(manager->TopStack);
    b->setPreviousMenu(a);
    b->Activate();
    takeEvents();
    EXPECT_TRUE(manager->SwitchPreviousMenu(b));
    EXPECT_EQ(manager->TopStack.get(), a);
}

TEST_F(MenuSwitch, OverlappingSwitchesEachActivateTheirOwnTarget) {
    a->LegalMenus = {b};
    b->LegalMenus = {c};
    // Timeline: this switch is due at 1.0 s. The one from B to C starts at 0.5 s and is due at 1.5
    // s. At 1.1 s B is visible and C is not; at 1.6 s C is visible too.
    a->SwitchNextMenu(b);
    world->runFor(0.5f);
    b->SwitchNextMenu(c); // B is still waiting to be shown
    world->runFor(0.6f);
    EXPECT_TRUE(active(b)) << "the first switch still shows its target";
    EXPECT_FALSE(active(c));
    world->runFor(0.5f);
    EXPECT_TRUE(active(c));
    EXPECT_EQ(manager->TopStack.get(), c);
}

TEST_F(MenuSwitch, DelayedTargetDestroyedMeanwhileIsSkipped) {
    a->LegalMenus = {b};
    a->SwitchNextMenu(b);
    // B goes while its switch is still waiting. When the delay ends the target is found to be
    // gone, and nothing is logged.
    world->destroyImmediate(b->gameObject());
    world->runFor(1.5f);
    EXPECT_TRUE(engine::Log::lines().empty());
}

TEST_F(MenuSwitch, BackKeyGoesBackOnlyFromTheScreenOnTop) {
    // Without a delay the back switch ends in the same frame as the key press, so one frame is
    // enough below.
    manager->SwitchMenuDelay = 0;
    a->LegalMenus = {b};
    a->SwitchNextMenu(b);
    world->runFrame(); // B starts
    takeEvents();
    engine::Input::pressKey(engine::KeyCode::Escape);
    world->runFrame();
    EXPECT_TRUE(active(a));
    EXPECT_FALSE(active(b));
    EXPECT_EQ(manager->TopStack.get(), a);

    // A has no previous screen: the key does nothing there.
    takeEvents();
    engine::Input::pressKey(engine::KeyCode::Escape);
    world->runFrames(2);
    EXPECT_TRUE(active(a));
    EXPECT_TRUE(takeEvents().empty());
}

TEST_F(MenuSwitch, LoadingScreenIgnoresTheBackKey) {
    auto* loading = makeScreen<LoadingScreen>("Loading", true);
    // On top and with a previous screen, an ordinary screen would go back on this key, so staying
    // open is the loading screen's own behaviour.
    loading->setPreviousMenu(a);
    manager->TopStack = loading;
    engine::Input::pressKey(engine::KeyCode::Escape);
    world->runFrames(2);
    EXPECT_TRUE(active(loading));
    EXPECT_EQ(engine::Screen::sleepTimeout, engine::Screen::NeverSleep);
}

TEST_F(MenuSwitch, ScreenActionsWithoutAManagerLogAnError) {
    world->destroyImmediate(manager->gameObject());
    a->LegalMenus = {b};
    a->SwitchNextMenu(b);
    a->SwitchPreviousMenu();
    // One error line for each of the two calls, and neither changes the screen shown.
    ASSERT_EQ(engine::Log::lines().size(), 2u);
    EXPECT_EQ(engine::Log::lines()[0].text, "no MenuManager in the scene for SwitchNextMenu");
    EXPECT_TRUE(active(a));
}

} // namespace Vornhollow::testing
