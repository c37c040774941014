/*
 * Checks how a mission is decided and what follows from it: the referee's verdict, the unlocks it
 * records, and the HUD that shows the counts and leads to the win screen. The referee tests put a
 * recording HUD in place of the real one, so a verdict shows as a number and no menu changes. The
 * HUD tests use the real class with a menu manager and call its outcome handler directly.
 * GameMaster::enemiesKilled and the DataCentre record are static, so tests that depend on them set
 * them first.
 */
#include "mission/referee/level_start_announcer.h"
#include "mission/referee/level_unlocks.h"
#include "mission/screens/level_complete_controller.h"
#include "mission/story/level_story_controller.h"
#include "mission/story/story_level.h"
#include "mission_fixture.h"

#include <array>

namespace Vornhollow::testing {

namespace {
// A HUD that records the outcomes it is told of, instead of switching screens.
class RecordingHud : public HudMenuController {
    VH_COMPONENT(RecordingHud, HudMenuController)
public:
    int completes = 0;
    int fails = 0;
    // Neither override calls the base class, so this HUD stays on screen after a verdict and one
    // test can see both a loss and a win.
    void OnLevelComplete() override { ++completes; }
    void OnLevelFailed() override { ++fails; }
};
// A story that counts how often it was started.
class CountingStory : public LevelStoryController {
    VH_COMPONENT(CountingStory, LevelStoryController)
public:
    int started = 0;
    engine::Routine TaskList() override {
        ++started;
        // The co_await makes this function a coroutine; the story ends after one frame, and
        // started then shows whether it was run again.
        co_await engine::NextFrame();
    }
};
} // namespace

class Referee : public MissionTest {
protected:
    void SetUp() override {
        // The base SetUp creates the world and registers the mission's own classes; the two test
        // classes derive from those and are added after them.
        MissionTest::SetUp();
        engine::registerClass<RecordingHud>();
        engine::registerClass<CountingStory>();
    }
    // A referee over the kit's displays, `enemies` enemies and a recording HUD.
    GameMaster* referee(int enemies, float health) {
        k = kit();
        k.health->hitPoints = health;
        // Kit, health value and enemies are in place before the referee exists, so its first
        // judgement already sees them. foes only grows here, so a test that builds several
        // referees must clear it.
        for (int i = 0; i < enemies; ++i) foes.push_back(enemy("Enemy" + std::to_string(i)));
        hud = add<RecordingHud>("HUD");
        minimap = object("Minimap");
        GameMaster* gm = add<GameMaster>("GameMaster");
        gm->minimap = minimap;
        return gm;
    }
    Kit k{};
    std::vector<fpskit::EnemyVitals*> foes;
    RecordingHud* hud = nullptr;
    engine::GameObject* minimap = nullptr;
};

TEST_F(Referee, JudgesEachFrameByHealthAndLiveEnemies) {
    struct Case {
        int enemies;
        float health;
        int completes, fails;
    };
    // The rows pin the limits: a loss needs health below 2 and a live enemy, a win needs no live
    // enemy and health above 0. With no enemies, 1.5 is therefore a win, while 0 and -3 decide
    // nothing.
    const Case cases[] = {
        {0, 100, 1, 0}, // nothing to fight: won on the first frame
        {2, 2, 0, 0},   // exactly 2 is not a loss
        {2, 1.5f, 0, 1}, {0, 1.5f, 1, 0},
        {0, 0, 0, 0}, // the last enemy and the player died together: neither
        {0, -3, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.enemies << " enemies, health " << c.health);
        // A fresh world drops the last row's objects. The pointers in foes would dangle after
        // this, so they are cleared too.
        world = std::make_unique<engine::World>();
        foes.clear();
        engine::Log::clear();
        // The kill count is static and survives a change of world; the leftover 7 shows that a new
        // referee starts it again from 0.
        GameMaster::enemiesKilled = 7;
        GameMaster* gm = referee(c.enemies, c.health);
        // Three frames give an outcome that was raised anew on each frame the chance to show up as
        // a count of 3.
        world->runFrames(3);
        EXPECT_EQ(gm->totalEnemies, c.enemies);
        EXPECT_EQ(GameMaster::enemiesKilled, 0);
        EXPECT_EQ(hud->completes, c.completes) << "each outcome is handled once";
        EXPECT_EQ(hud->fails, c.fails);
        EXPECT_EQ(loggedCount("Level Complete"), c.completes);
        EXPECT_EQ(loggedCount("Game Failed"), c.fails);
        // The minimap goes away with either verdict and stays while the mission is undecided.
        EXPECT_EQ(active(minimap), c.completes + c.fails == 0);
    }
}

TEST_F(Referee, LossThenLastEnemyDownWhileAliveRaisesTheWinToo) {
    GameMaster* gm = referee(1, 1.5f);
    world->runFrame();
    EXPECT_EQ(hud->fails, 1);
    // The health is still 1.5, above 0, so the loss already raised does not stop the win once no
    // enemy is left; each outcome has its own flag.
    foes[0]->ApplyDamage(1000);
    foes[0]->ApplyDamage(1000); // hits on a dead enemy count nothing
    world->runFrame();
    EXPECT_EQ(GameMaster::enemiesKilled, 1);
    EXPECT_EQ(hud->completes, 1);
    EXPECT_EQ(gm->abFail, 1);
    EXPECT_EQ(gm->abComplete, 1);
}

TEST_F(Referee, WinUnlocksAndSavesButALossChangesNoRecord) {
    DataCentre::BaseID = 2;
    DataCentre::CurrentLevel = 3;
    referee(1, 1.5f);
    world->runFrame();
    // The loss has been raised by now, and the missing a.bin shows that it wrote no save.
    EXPECT_FALSE(std::filesystem::exists(dir / "a.bin"));
    k.health->hitPoints = 50;
    foes[0]->ApplyDamage(1000);
    world->runFrame();
    EXPECT_TRUE(DataCentre::UnlockLevel2[4]);
    DataCentre::resetForTests(); // a new process reads what was saved
    DataCentre::Load();
    EXPECT_TRUE(DataCentre::UnlockLevel2[4]);
}

TEST_F(Referee, AHudHiddenAtTheMomentOfADecisionIsStillTold) {
    referee(1, 100);
    world->runFrame();
    // The referee has to reach the HUD by a direct call that works on an inactive object; a HUD
    // that had to be active to listen would miss the win.
    hud->gameObject()->setActive(false); // on its way to the pause screen
    foes[0]->ApplyDamage(1000);
    world->runFrame();
    EXPECT_EQ(hud->completes, 1);
}

TEST_F(Referee, WithoutTheKitsRosterOrHealthNothingIsDecided) {
    hud = add<RecordingHud>("HUD");
    // With no enemies in the world this would count as a win on the first frame if the kit's
    // displays were there.
    add<GameMaster>("GameMaster");
    world->runFrames(2);
    EXPECT_EQ(hud->completes + hud->fails, 0);
}

TEST_F(Referee, UnlockTable) {
    struct Case {
        int base, level;
        std::array<bool, 10>* levels; // the array that gains index level + 1, or null
        int map;                      // the map unlocked (UnlockBase index), or -1
    };
    // Levels run from 0 to 9 within a map. Level 4 of map 2 opens index 5 of the same map, while
    // level 9 opens the next map instead; after map 3 there is none. Map numbers outside 1 to 3
    // change nothing.
    const Case cases[] = {
        {1, 0, &DataCentre::UnlockLevel1, -1},
        {1, 8, &DataCentre::UnlockLevel1, -1},
        {1, 9, nullptr, 1},
        {2, 4, &DataCentre::UnlockLevel2, -1},
        {2, 9, nullptr, 2},
        {3, 8, &DataCentre::UnlockLevel3, -1},
        {3, 9, nullptr, -1},
        {0, 3, nullptr, -1},
        {4, 3, nullptr, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "map " << c.base << ", level " << c.level);
        DataCentre::resetForTests();
        recordLevelUnlocks(c.base, c.level);
        int set = 0;
        for (auto* levels : {&DataCentre::UnlockLevel1, &DataCentre::UnlockLevel2, &DataCentre::UnlockLevel3})
            for (size_t i = 1; i < levels->size(); ++i)
                if ((*levels)[i]) {
                    ++set;
                    EXPECT_EQ(levels, c.levels);
                    EXPECT_EQ(static_cast<int>(i), c.level + 1);
                }
        EXPECT_EQ(set, c.levels ? 1 : 0);
        EXPECT_EQ(DataCentre::UnlockBase[1], c.map == 1);
        EXPECT_EQ(DataCentre::UnlockBase[2], c.map == 2);
    }
    // A level index below the table is clamped to its first entry; flags are never cleared.
    DataCentre::resetForTests();
    DataCentre::UnlockLevel1[0] = false;
    // -5 + 1 gives -4, which is raised to index 0. The flag was cleared just before, so only this
    // call can have set it.
    recordLevelUnlocks(1, -5);
    EXPECT_TRUE(DataCentre::UnlockLevel1[0]);
    DataCentre::UnlockLevel1[3] = true;
    // Level 2 leads to index 3, which is already set, as when a level is won a second time.
    recordLevelUnlocks(1, 2);
    EXPECT_TRUE(DataCentre::UnlockLevel1[3]);
}

class Hud : public MissionTest {
protected:
    HudMenuController* hud() {
        auto* manager = add<MenuManager>("MenuManager");
        // Without a switching delay, the only wait left in these tests is the HUD's own.
        manager->SwitchMenuDelay = 0;
        h = add<HudMenuController>("HUD");
        complete = add<LevelCompleteController>("Complete", nullptr, false);
        h->LevelComplete = complete;
        h->LegalMenus = {engine::Ref<IMenuController>(complete)};
        h->totalEnemies = add<engine::Text>("Kills", h->gameObject());
        h->totalBullets = add<engine::Text>("Ammo", h->gameObject());
        return h;
    }
    HudMenuController* h = nullptr;
    IMenuController* complete = nullptr;
};

TEST_F(Hud, ShowsKillsOfEnemiesAndLoadedOfReserve) {
    Kit k = kit();
    enemy("A");
    enemy("B");
    k.ammo->loaded = 30;
    k.ammo->reserve = 90;
    add<GameMaster>("GameMaster");
    hud();
    world->runFrames(2);
    EXPECT_EQ(h->totalEnemies->text, "0/2");
    EXPECT_EQ(h->totalBullets->text, "30/90");
    // The count is written directly and no enemy dies, so the left number comes from the static
    // counter and the right one from the referee's total.
    GameMaster::enemiesKilled = 1;
    k.ammo->loaded = 29;
    world->runFrame();
    EXPECT_EQ(h->totalEnemies->text, "1/2");
    EXPECT_EQ(h->totalBullets->text, "29/90");
}

TEST_F(Hud, MissingRefereeOrDisplaysLeaveTheTextsAlone) {
    hud();
    h->totalEnemies->text = "kills";
    h->totalBullets->text = "ammo";
    world->runFrames(2);
    EXPECT_EQ(h->totalEnemies->text, "kills");
    EXPECT_EQ(h->totalBullets->text, "ammo");
}

TEST_F(Hud, WinScreenComesAfterTwoSecondsOfGameTimeAndAPauseLengthensTheWait) {
    hud();
    world->runFrame();
    h->OnLevelComplete();
    world->runFor(1.0f);
    engine::Time::setTimeScale(0); // paused
    world->runFor(5.0f);
    EXPECT_FALSE(active(complete));
    engine::Time::setTimeScale(1);
    // 1.0 s and 0.85 s of running time are still short of two; the next 0.3 s brings the sum to
    // 2.15. The five paused seconds add nothing.
    world->runFor(0.85f);
    EXPECT_FALSE(active(complete));
    world->runFor(0.3f);
    EXPECT_TRUE(active(complete));
    EXPECT_FALSE(active(h));
}

TEST_F(Hud, BecomingActiveRunsTheGameAndLeavesNoWayBack) {
    hud();
    h->setPreviousMenu(complete);
    h->gameObject()->setActive(false);
    // Time is stopped while the HUD is off, so the scale of 1 below can only come from its
    // activation. No frame runs in between: the effects are there as soon as setActive returns.
    engine::Time::setTimeScale(0);
    h->gameObject()->setActive(true);
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_EQ(h->getPreviousMenu(), nullptr);
    EXPECT_EQ(engine::Screen::sleepTimeout, engine::Screen::NeverSleep);
}

TEST_F(Hud, KillsAreCountedByTheKitsHookOncePerEnemy) {
    GameMaster::enemiesKilled = 0;
    fpskit::EnemyVitals* a = enemy("A");
    world->runFrame();
    a->ApplyDamage(1000);
    a->ApplyDamage(1000);
    EXPECT_EQ(GameMaster::enemiesKilled, 1);
    // If the hook were bound a second time, the next kill would count twice and give 3 instead of
    // 2.
    registerMissionClasses(); // registering again binds nothing more
    enemy("B")->ApplyDamage(1000);
    EXPECT_EQ(GameMaster::enemiesKilled, 2);
}

TEST_F(Referee, LevelStartIsAnnouncedBeforeTheFirstFrameAndStartsTheStory) {
    add<GameManager>("GameManager");
    engine::GameObject* level = object("Level");
    level->setActive(false); // as in a scene: every component is there when the level wakes
    level->addComponent<StoryLevel>();
    auto* story = level->addComponent<CountingStory>();
    level->setActive(true);
    // The level is awake before the announcer exists, so the story is ready when the start is
    // announced.
    add<LevelStartAnnouncer>("Mission");
    EXPECT_EQ(story->started, 0);
    world->runFrame();
    EXPECT_EQ(story->started, 1);
    world->runFrames(3);
    EXPECT_EQ(story->started, 1) << "announced once";
}

} // namespace Vornhollow::testing
