/*
 * Checks the map screen and the level selection screen. A test writes unlock flags and BaseID to
 * DataCentre, activates the screen, and then reads back the lock icons, the panels and
 * CurrentLevel. The level screen loads the stored record when it opens, so unlock flags must be
 * saved before that, while BaseID is set in memory and is still in force after the load.
 */
#include "shell/levels/baseslection.h"
#include "shell/levels/level_selection_controller.h"
#include "shell_fixture.h"

namespace Vornhollow::testing {

class Selection : public ShellTest {
protected:
    std::vector<engine::Ref<engine::GameObject>> icons(const std::string& prefix, int count) {
        std::vector<engine::Ref<engine::GameObject>> out;
        for (int i = 0; i < count; ++i) out.emplace_back(world->createObject(prefix + std::to_string(i + 1)));
        return out;
    }
    static std::vector<bool> showing(const std::vector<engine::Ref<engine::GameObject>>& list) {
        std::vector<bool> out;
        for (const auto& o : list) out.push_back(o->activeSelf());
        return out;
    }
    // Builds the expected icon flags, where true means the lock is visible. The open list holds
    // indices from 0, so locked(3, {0, 2}) gives false, true, false.
    static std::vector<bool> locked(int count, std::initializer_list<int> open) {
        std::vector<bool> out(static_cast<size_t>(count), true);
        for (int i : open) out[static_cast<size_t>(i)] = false;
        return out;
    }

    LevelSelectionController* levelScreen() {
        auto* s = makeScreen<LevelSelectionController>("LevelSelection", false);
        // Goes through the addresses of the three members so that the loop can assign them. Each
        // panel starts hidden, so a visible one was shown by the screen.
        for (auto* panel : {&s->Base01Panel, &s->Base02Panel, &s->Base03Panel}) {
            *panel = world->createObject("Panel");
            (*panel)->setActive(false);
        }
        s->LocksBase01 = icons("Lock1_", 10);
        s->LocksBase02 = icons("Lock2_", 10);
        s->LocksBase03 = icons("Lock3_", 10);
        return s;
    }
};

TEST_F(Selection, MapScreenHidesLocksOfUnlockedMapsOnlyAndButtonsSetBaseID) {
    auto* maps = makeScreen<Baseslection>("Maps", false);
    maps->Locks = icons("MapLock", 3);
    // Not saved first, because this screen takes the flags from memory when it opens.
    DataCentre::UnlockBase = {true, false, true};
    maps->Activate();
    EXPECT_EQ(showing(maps->Locks), locked(3, {0, 2}));
    EXPECT_EQ(engine::Screen::sleepTimeout, engine::Screen::NeverSleep);

    // The actions ignore the unlock flags: the lock icons keep locked maps from being chosen.
    maps->Base02();
    EXPECT_EQ(DataCentre::BaseID, 2);
    maps->Base03();
    EXPECT_EQ(DataCentre::BaseID, 3);
    maps->Base01();
    EXPECT_EQ(DataCentre::BaseID, 1);
    EXPECT_TRUE(active(maps)) << "a map button changes no screen";
}

TEST_F(Selection, LevelScreenOpensEveryMapsLocksAndLeavesCurrentLevelAtTheLastMapsHighest) {
    auto* s = levelScreen();
    DataCentre::UnlockLevel1 = {true, true, true};
    DataCentre::Save(); // the screen loads the saved record
    DataCentre::BaseID = 1;
    s->Activate();
    EXPECT_EQ(showing(s->LocksBase01), locked(10, {0, 1, 2}));
    // The first level of maps 2 and 3 is open although the test unlocked nothing there.
    EXPECT_EQ(showing(s->LocksBase02), locked(10, {0}));
    EXPECT_EQ(showing(s->LocksBase03), locked(10, {0}));
    // Each map writes the index of its highest unlocked level in turn. Map 1 gives 2, then maps 2
    // and 3 give 0, and the last one stays.
    EXPECT_EQ(DataCentre::CurrentLevel, 0) << "map 3 is the last with an unlocked level";

    // Levels 2 to 4 of map 3 stay locked, so the 4 expected below is the highest unlocked index
    // and not a count of unlocked levels.
    DataCentre::UnlockLevel3[4] = true;
    DataCentre::Save();
    // The screen must be left first, so that the next Activate is a new opening that loads the
    // record again.
    s->Deactivate();
    s->Activate();
    EXPECT_EQ(DataCentre::CurrentLevel, 4);
}

TEST_F(Selection, LevelScreenShowsOnlyThePanelOfBaseIDAndHidesAllWhenLeft) {
    auto* s = levelScreen();
    struct Case {
        int baseID;
        std::vector<bool> panels;
    };
    // Maps are numbered 1 to 3. The values 0 and 4 lie just outside that range and show no panel.
    const Case cases[] = {{1, {true, false, false}},
                          {2, {false, true, false}},
                          {3, {false, false, true}},
                          {0, {false, false, false}},
                          {4, {false, false, false}}};
    for (const Case& c : cases) {
        engine::Log::clear();
        DataCentre::BaseID = c.baseID;
        s->Activate();
        EXPECT_EQ(showing({s->Base01Panel, s->Base02Panel, s->Base03Panel}), c.panels) << c.baseID;
        // Just the first line is checked, so opening the screen may log more after it.
        ASSERT_FALSE(engine::Log::lines().empty());
        EXPECT_EQ(engine::Log::lines()[0].text, "Base ID " + std::to_string(c.baseID));
        s->Deactivate();
        EXPECT_EQ(showing({s->Base01Panel, s->Base02Panel, s->Base03Panel}),
                  (std::vector<bool>{false, false, false}));
    }
}

TEST_F(Selection, LevelButtonWithoutAMapSetsCurrentLevelAndLoadsNothing) {
    auto* s = levelScreen();
    makeManager(0);
    DataCentre::BaseID = 0;
    // Buttons count from 1 and CurrentLevel from 0, so button 4 stores 3. The level is stored even
    // though BaseID 0 names no map and nothing is loaded.
    s->LoadLevel(4);
    EXPECT_EQ(DataCentre::CurrentLevel, 3);
    EXPECT_TRUE(engine::Log::lines().empty());
}

TEST_F(Selection, LevelScreenCopesWithFewerLockIconsThanLevels) {
    auto* s = levelScreen();
    // Four levels are unlocked but there are two icons: both are hidden, and levels 3 and 4 have
    // no icon to change. CurrentLevel still ends at 0, from map 3.
    s->LocksBase01.resize(2);
    DataCentre::UnlockLevel1 = {true, true, true, true};
    DataCentre::Save();
    s->Activate();
    EXPECT_EQ(DataCentre::CurrentLevel, 0);
    EXPECT_EQ(showing(s->LocksBase01), locked(2, {0, 1}));
}

} // namespace Vornhollow::testing
