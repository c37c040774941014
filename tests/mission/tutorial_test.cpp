/*
 * Checks which pointer the tutorial shows in a given state and what moves it on: the player's
 * input, or a guide that times the states out. The fixture wires seven pointer objects into an
 * inactive script, and shown() turns their visibility into a string of digits for comparison. A
 * test wakes the script itself or leaves that to the guide.
 */
#include "mission/tutorial/tutorial_guide.h"
#include "mission/tutorial/tutorial_script.h"
#include "mission_fixture.h"

#include <array>

namespace Vornhollow::testing {

class Tutorial : public MissionTest {
protected:
    void SetUp() override {
        MissionTest::SetUp();
        engine::GameObject* player = object("Player");
        controls = player->addComponent<fpskit::PlayerControls>();
        // Turned off so that the moveX a test writes is what the script reads.
        controls->useInput = false;
        engine::GameObject* o = object("Tutorial", nullptr, false);
        script = o->addComponent<TutorialScript>();
        // The order here fixes the digits of shown(): field i gets pointer i and column i.
        // Reordering it means rewriting the rows in the tests.
        engine::Ref<engine::GameObject>* fields[] = {&script->aimPointer,          &script->zoomPointer,
                                                     &script->firePointerLeft,     &script->firePointerRight,
                                                     &script->switchWeaponPointer, &script->joystickPointer,
                                                     &script->jumpPointer};
        for (size_t i = 0; i < pointers.size(); ++i) {
            pointers[i] = object("Pointer" + std::to_string(i), o);
            *fields[i] = pointers[i];
        }
    }
    // Which pointers show, as a string of 0/1 in the table's column order.
    std::string shown() const {
        std::string s;
        for (const auto* p : pointers) s += p->activeSelf() ? '1' : '0';
        return s;
    }
    fpskit::PlayerControls* controls = nullptr;
    TutorialScript* script = nullptr;
    std::array<engine::GameObject*, 7> pointers{};
};

TEST_F(Tutorial, EachStateShowsItsOnePointerAndOthersChangeNothing) {
    script->gameObject()->setActive(true);
    EXPECT_EQ(shown(), "0000000") << "all hidden when it becomes active";
    world->runFrame();
    // Indexed by state: rows[2] has its 1 in column 1, the zoom pointer. States 1 and 5 share the
    // joystick pointer in column 5.
    const char* rows[] = {"1000000", "0000010", "0100000", "0001000", "0000100", "0000010"};
    for (int state = 5; state >= 0; --state) {
        script->GameState = state;
        world->runFrame();
        EXPECT_EQ(shown(), rows[state]) << state;
    }
    // The jump pointer is lit by hand and state 0 left the aim pointer lit, so a state that hid or
    // showed something would alter the string.
    pointers[6]->setActive(true);
    script->GameState = 7;
    world->runFrame();
    EXPECT_EQ(shown(), "1000001") << "a state outside the table changes nothing";
}

TEST_F(Tutorial, StateZeroLeavesOnlyBeyondTenEitherWay) {
    script->gameObject()->setActive(true);
    world->runFrame();
    // The limit itself does not count: exactly 10 stays in state 0 in both directions.
    for (float x : {10.0f, -10.0f, 9.9f}) {
        controls->moveX = x;
        world->runFrame();
        EXPECT_EQ(script->GameState, 0) << x;
    }
    for (float x : {10.5f, -10.5f}) {
        // Put back by hand, because the first value has already moved the script to state 1.
        script->GameState = 0;
        controls->moveX = x;
        world->runFrame();
        EXPECT_EQ(script->GameState, 1) << x;
    }
}

TEST_F(Tutorial, WatchedTutorialShowsNothingAndNeverMoves) {
    DataCentre::isTutorialWatched = true;
    script->gameObject()->setActive(true);
    // Far beyond ten, so it would leave state 0 if the script were running.
    controls->moveX = 50;
    world->runFrames(3);
    EXPECT_EQ(shown(), "0000000");
    EXPECT_EQ(script->GameState, 0);
}

TEST_F(Tutorial, GuideMovesOnAStateThePlayerDoesNotFinishAndHidesTheEnd) {
    auto* guide = add<TutorialGuide>("Guide");
    guide->tutorial = script;
    guide->stepSeconds = 1;
    world->runFrames(2);
    ASSERT_TRUE(active(script));
    world->runFor(1.05f);
    EXPECT_EQ(script->GameState, 1) << "state 0 times out too";
    // Six states of one second take 6 s, and 1.05 + 5 = 6.05 s have passed by now.
    world->runFor(5.0f);
    EXPECT_TRUE(DataCentre::isTutorialWatched);
    EXPECT_FALSE(active(script));
    EXPECT_FALSE(guide->enabled());
}

TEST_F(Tutorial, GuideRunsOnlyOnItsLevel) {
    DataCentre::CurrentLevel = 1;
    auto* guide = add<TutorialGuide>("Guide");
    guide->tutorial = script;
    world->runFrames(2);
    EXPECT_FALSE(active(script));
    EXPECT_FALSE(guide->enabled());
    EXPECT_FALSE(DataCentre::isTutorialWatched);
}

} // namespace Vornhollow::testing
