/*
 * Checks how LevelController chooses the level object to show from DataCentre::CurrentLevel. The
 * fixture builds an inactive holder with the controller and ten inactive level objects. A test
 * sets CurrentLevel, then activates the holder or calls Startlevel directly, and compares the
 * active flags of all ten objects.
 */
#include "shell/levels/level_controller.h"
#include "shell_fixture.h"

namespace Vornhollow::testing {

class LevelObjects : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        holder = world->createObject("LevelController");
        // Inactive before the component is added, so the controller is not enabled until a test
        // has set CurrentLevel and the level list is filled.
        holder->setActive(false);
        controller = holder->addComponent<LevelController>();
        for (int i = 0; i < 10; ++i) {
            // Names count from 1 but the list counts from 0, so CurrentLevel 3 shows "Level4".
            engine::GameObject* level = world->createObject("Level" + std::to_string(i + 1));
            level->setActive(false);
            levels.push_back(level);
            controller->Levels.emplace_back(level);
        }
    }
    std::vector<bool> shown() const {
        std::vector<bool> out;
        for (auto* level : levels) out.push_back(level->activeSelf());
        return out;
    }
    // The expected flags when one level shows. The index must be 0 to 9, as it is not checked.
    static std::vector<bool> only(int index) {
        std::vector<bool> out(10, false);
        out[static_cast<size_t>(index)] = true;
        return out;
    }
    engine::GameObject* holder = nullptr;
    LevelController* controller = nullptr;
    std::vector<engine::GameObject*> levels;
};

TEST_F(LevelObjects, ActivationShowsTheCurrentLevelAndLeavesTheOthers) {
    levels[7]->setActive(true); // as the scene has it
    DataCentre::CurrentLevel = 3;
    holder->setActive(true);
    // Activation adds the current level to what is already shown, so both 3 and 7 are expected.
    std::vector<bool> expected = only(3);
    expected[7] = true;
    EXPECT_EQ(shown(), expected);
}

TEST_F(LevelObjects, ReactivationAfterALevelChangeSwitchesTheShownLevel) {
    DataCentre::CurrentLevel = 0;
    holder->setActive(true);
    holder->setActive(false);
    // Deactivating the holder hides the level it had shown; otherwise level 0 would still be on
    // beside level 9 below.
    EXPECT_EQ(shown(), std::vector<bool>(10, false));
    DataCentre::CurrentLevel = 9;
    holder->setActive(true);
    EXPECT_EQ(shown(), only(9));
}

TEST_F(LevelObjects, CurrentLevelOutsideTheListShowsNothingAndWarns) {
    // The two values just outside the valid range 0 to 9. The log is cleared each round so that
    // the count of one line holds for each value.
    for (int level : {-1, 10}) {
        engine::Log::clear();
        DataCentre::CurrentLevel = level;
        controller->Startlevel();
        EXPECT_EQ(shown(), std::vector<bool>(10, false));
        ASSERT_EQ(engine::Log::lines().size(), 1u);
        EXPECT_EQ(engine::Log::lines()[0].text, "LevelController on LevelController: no level object for "
                                                "CurrentLevel " +
                                                    std::to_string(level) + " (the scene lists 10)");
    }
}

} // namespace Vornhollow::testing
