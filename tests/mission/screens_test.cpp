/*
 * Drives the screens that end or interrupt a mission, and the minimap, through the states a player
 * can bring them to. Most tests build a screen on an inactive object, set what it will read, then
 * activate it, because the activation itself pays coins, freezes time or paints the map.
 * DataCentre and the engine's time scale are global, so one showing affects the next unless a test
 * resets them. The free-time tests go further and link several menus together, so that a death
 * travels from the player through the referee and the HUD to the screen under test.
 */
#include "economy/free_time_controller.h"
#include "mission/screens/free_time_revive.h"
#include "mission/screens/level_complete_script.h"
#include "mission/screens/level_fail_controller.h"
#include "mission/screens/minimap_view.h"
#include "mission/screens/pause_menu_controller.h"
#include "mission_fixture.h"
#include "physics/primitive_colliders.h"

#include <limits>
#include <set>

namespace Vornhollow::testing {

// Holds one level-complete screen for a test to show repeatedly. A test calls screen() first,
// since show() uses the pointer that screen() fills in.
class CompleteScreen : public MissionTest {
protected:
    // The screen, inactive, with its buttons and texts; activate() shows it.
    LevelCompleteScript* screen() {
        // Built inactive, so the child objects below can be attached before the screen's first
        // activation.
        s = add<LevelCompleteScript>("LevelComplete", nullptr, false);
        s->nextButton = object("Next", s->gameObject(), false);
        s->nextBaseButton = object("NextBase", s->gameObject(), false);
        s->lastLevelClearDes = add<engine::Text>("Message", s->gameObject(), false);
        s->totalCash = add<engine::Text>("Cash", s->gameObject());
        return s;
    }
    // Puts the screen through a fresh activation for the given map and level. The map and level
    // are stored first because the screen reads them as it becomes active. Switching it off
    // beforehand makes every call a real showing, and hiding the buttons and the message keeps one
    // case's result from passing as the next one's.
    void show(int base, int level) {
        DataCentre::BaseID = base;
        DataCentre::CurrentLevel = level;
        s->gameObject()->setActive(false);
        s->nextButton->setActive(false);
        s->nextBaseButton->setActive(false);
        s->lastLevelClearDes->gameObject()->setActive(false);
        s->gameObject()->setActive(true);
    }
    LevelCompleteScript* s = nullptr;
};

// The gift is 500 times the level number times a random factor from 4 to 7. Levels are stored from
// 0, so the stored level 3 counts as number 4 and the gift is a multiple of 2000, from 8000 to
// 14000.
TEST_F(CompleteScreen, PaysAGiftOfFiveHundredTimesTheLevelNumberTimesFourToSevenOnEveryShowing) {
    screen();
    std::set<int> factors;
    int coins = DataCentre::Coins;
    // Seeding before each showing makes the draws repeatable. Forty seeds have to bring up all
    // four factors, because the set is compared for equality below.
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        engine::Random::seed(seed);
        show(1, 3);
        // The balance keeps growing over the showings, so each gift is the difference from the
        // balance before it.
        const int gift = DataCentre::Coins - coins;
        coins = DataCentre::Coins;
        ASSERT_EQ(gift % 2000, 0) << gift;
        // Dividing by 500 * 4 leaves only the factor: a gift of 10000 gives 5.
        factors.insert(gift / 2000);
        EXPECT_EQ(s->totalCash->text, "Gifted Level Cash: " + std::to_string(gift));
    }
    EXPECT_EQ(factors, (std::set<int>{4, 5, 6, 7}));
    // The balance is read back with Load after a reset, so it has to come from what the showings
    // saved.
    DataCentre::resetForTests();
    DataCentre::Load();
    EXPECT_EQ(DataCentre::Coins, coins) << "saved at each showing";
}

TEST_F(CompleteScreen, ABalanceAtTheTopOfTheRangeStaysThere) {
    screen();
    // Only 10 below the largest int, while the smallest gift for stored level 9 is 500 * 10 * 4 =
    // 20000. A plain addition would overflow, so the sum must stop at the maximum.
    DataCentre::Coins = std::numeric_limits<int>::max() - 10;
    show(1, 9);
    EXPECT_EQ(DataCentre::Coins, std::numeric_limits<int>::max());
}

TEST_F(CompleteScreen, ButtonsAndMapClearedMessages) {
    screen();
    struct Case {
        int base, level;
        bool next, nextBase;
        const char* message; // null: the message stays hidden
    };
    // Levels run from 0 to 9 on each map. Before level 9 only the next-level button appears. On
    // level 9 maps 1 and 2 offer the next map with a message, and map 3, having no map after it,
    // shows the message alone.
    const Case cases[] = {
        {1, 0, true, false, nullptr},
        {2, 4, true, false, nullptr},
        {3, 8, true, false, nullptr},
        {1, 9, false, true, "Aztec Map Cleared Now Go For Nuke"},
        {2, 9, false, true, "Nuke Map Cleared Now Go For Dust"},
        {3, 9, false, false, "Dust Map Cleared! Wait for Next Update"},
        {0, 4, false, false, nullptr}, // no map chosen: nothing is touched
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "map " << c.base << ", level " << c.level);
        show(c.base, c.level);
        EXPECT_EQ(s->nextButton->activeSelf(), c.next);
        EXPECT_EQ(s->nextBaseButton->activeSelf(), c.nextBase);
        EXPECT_EQ(s->lastLevelClearDes->gameObject()->activeSelf(), c.message != nullptr);
        // The text is compared only when a message is due. The same text object serves all cases,
        // so while hidden it may still hold an earlier case's words.
        if (c.message) {
            EXPECT_EQ(s->lastLevelClearDes->text, c.message);
        }
    }
}

TEST_F(CompleteScreen, FreezesTheGameWhileShownAndIgnoresTheBackKey) {
    screen();
    show(1, 0);
    EXPECT_EQ(engine::Time::timeScale(), 0);
    engine::Input::pressKey(engine::KeyCode::Escape);
    // Frames still run at time scale 0, so the key press does get its chance to close the screen.
    world->runFrames(2);
    EXPECT_TRUE(active(s));
    // Hiding the screen must restore the time scale, or the game would stay frozen after it.
    s->gameObject()->setActive(false);
    EXPECT_EQ(engine::Time::timeScale(), 1);
}

// Showing the screen leaves the stored level alone; only Next() adds one to it.
TEST_F(CompleteScreen, NextMovesToTheFollowingLevelOnlyWhenPressed) {
    screen();
    show(2, 3);
    EXPECT_EQ(DataCentre::CurrentLevel, 3);
    s->Next();
    EXPECT_EQ(DataCentre::CurrentLevel, 4);
}

TEST_F(MissionTest, FailScreenFreezesPaysNothingAndHasNoWayBack) {
    auto* fail = add<LevelFailController>("LevelFail", nullptr, false);
    auto* other = add<LevelFailController>("Other", nullptr, false);
    // A previous menu is set on purpose, so the null found after activation shows that the screen
    // dropped it.
    fail->setPreviousMenu(other);
    const int coins = DataCentre::Coins;
    fail->gameObject()->setActive(true);
    EXPECT_EQ(engine::Time::timeScale(), 0);
    EXPECT_EQ(fail->getPreviousMenu(), nullptr);
    EXPECT_EQ(DataCentre::Coins, coins);
    // The save file must not exist: showing this screen neither pays nor writes it.
    EXPECT_FALSE(std::filesystem::exists(dir / "a.bin"));
    fail->gameObject()->setActive(false);
    EXPECT_EQ(engine::Time::timeScale(), 1);
}

// Pausing stops time and hides the minimap. Resume() brings back only the minimap and leaves the
// time scale at 0, whereas Menu() sets it to 1 itself.
TEST_F(MissionTest, PauseHidesTheRefereesMinimapAndResumeShowsIt) {
    engine::GameObject* referee = object("Mission");
    referee->setTag("GameMaster");
    auto* gm = referee->addComponent<GameMaster>();
    gm->minimap = object("Minimap");
    auto* pause = add<PauseMenuController>("Pause", nullptr, false);
    pause->gameObject()->setActive(true);
    EXPECT_EQ(engine::Time::timeScale(), 0);
    EXPECT_FALSE(gm->minimap->activeSelf());
    pause->Resume();
    EXPECT_TRUE(gm->minimap->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 0) << "the HUD lets the game run when it shows";
    pause->Menu();
    EXPECT_EQ(engine::Time::timeScale(), 1);
}

// Links the HUD, the free-time popup and the fail screen as a mission does, with a player to kill.
// The popup and the fail screen start inactive, so finding one of them active later means that a
// loss or a button led there.
class FreeTime : public MissionTest {
protected:
    void SetUp() override {
        MissionTest::SetUp();
        auto* manager = add<MenuManager>("MenuManager");
        // Without a switch delay, menus change within the few frames the tests run.
        manager->SwitchMenuDelay = 0;
        k = kit();
        enemy();
        player = object("Player")->addComponent<fpskit::PlayerVitals>();
        referee = add<GameMaster>("Mission");
        referee->minimap = object("Minimap");
        hud = add<HudMenuController>("HUD");
        popup = add<FreeTimeController>("FreeTime", nullptr, false);
        revive = popup->gameObject()->addComponent<FreeTimeRevive>();
        revive->hud = hud;
        fail = add<LevelFailController>("LevelFail", nullptr, false);
        popup->levelfailController = fail;
        // Each menu lists the ones it may lead to: the popup can go to the fail screen or back to
        // the HUD, and the HUD to either of the others.
        popup->LegalMenus = {engine::Ref<IMenuController>(fail), engine::Ref<IMenuController>(hud)};
        hud->LegalMenus = {engine::Ref<IMenuController>(popup), engine::Ref<IMenuController>(fail)};
        // The first loss goes to the popup rather than straight to the fail screen. The revive
        // later changes this same field.
        hud->LevelFailed = popup;
        world->runFrame();
    }
    // The player dies; the referee's loss reaches the screen the HUD leads to.
    void lose() {
        // Far more damage than the 100 hit points a revive restores, so one call kills. The half
        // second after it lets the loss pass through the referee and the HUD to the next screen.
        player->ApplyDamage(1000);
        world->runFor(0.5f);
    }
    Kit k{};
    fpskit::PlayerVitals* player = nullptr;
    GameMaster* referee = nullptr;
    HudMenuController* hud = nullptr;
    FreeTimeController* popup = nullptr;
    FreeTimeRevive* revive = nullptr;
    LevelFailController* fail = nullptr;
};

// Time running again while the popup is open is the only signal for a revive. That one frame
// brings the player back, clears the referee's loss, shows the HUD and points LevelFailed at the
// fail screen, so the second loss passes the popup by.
TEST_F(FreeTime, TheVideosResumeRevivesOnceAndASecondLossEndsTheMission) {
    lose();
    ASSERT_TRUE(active(popup));
    world->runFor(2.0f); // frozen: nothing happens without the video
    EXPECT_TRUE(active(popup));
    EXPECT_TRUE(player->dead());
    engine::Time::setTimeScale(1); // what the free-time video's reward does
    world->runFrame();
    EXPECT_FALSE(player->dead());
    EXPECT_EQ(k.health->hitPoints, 100);
    EXPECT_EQ(referee->abFail, 0);
    EXPECT_TRUE(referee->minimap->activeSelf());
    EXPECT_TRUE(active(hud));
    EXPECT_FALSE(active(popup));
    EXPECT_EQ(hud->LevelFailed.get(), fail);
    lose();
    EXPECT_TRUE(active(fail));
    EXPECT_FALSE(active(popup));
}

// Skipping leaves the loss in place: abFail stays 1 and the player stays dead, where the revive
// would have set it back to 0.
TEST_F(FreeTime, SkippingLeadsToTheFailScreenAndRevivesNothing) {
    lose();
    popup->SkipButton();
    world->runFrames(2);
    EXPECT_TRUE(active(fail));
    EXPECT_TRUE(player->dead());
    EXPECT_EQ(referee->abFail, 1);
}

namespace {
// The minimap on `o` (made inactive), 60 m to an edge at 96 pixels (1.25 m a pixel), then shown.
MinimapView* showMinimap(engine::GameObject* o) {
    o->addComponent<engine::Image>();
    auto* map = o->addComponent<MinimapView>();
    map->range = 60;
    map->resolution = 96;
    // Activation comes after the range and resolution are set, because the map already paints with
    // them when it is shown.
    o->setActive(true);
    return map;
}
} // namespace

// A pixel is 48 plus the metres from the player divided by 1.25, with x growing east and y growing
// north. The enemy 30 m east lands at 48 + 24 = 72 and the kit 30 m south at 48 - 24 = 24. The
// player stands at (100, 100) so that offsets measured from the world's origin would miss.
TEST_F(MissionTest, MinimapShowsWhatIsInRangeAroundThePlayerNorthUp) {
    Kit k = kit();
    engine::GameObject* player = object("Player");
    player->transform().setPosition({100, 0, 100});
    player->addComponent<fpskit::PlayerVitals>();
    fpskit::EnemyVitals* near = enemy("Near");
    near->transform().setPosition({130, 0, 100}); // 30 m east
    enemy("Far")->transform().setPosition({100, 0, 300});
    engine::GameObject* healthKit = object("Kit");
    healthKit->setTag("HeathKit");
    healthKit->transform().setPosition({100, 0, 70}); // 30 m south
    engine::GameObject* o = object("Minimap", nullptr, false);
    MinimapView* map = showMinimap(o);
    auto* image = o->getComponent<engine::Image>();
    world->runFrame();
    // Painting directly keeps the checks below independent of when the map next repaints itself.
    map->Paint();
    const auto& texture = *map->texture();
    EXPECT_EQ(image->sprite()->texture().get(), &texture);
    const auto at = [&](int x, int y) { return texture.GetPixel32(x, y); };
    EXPECT_EQ(at(48, 48), engine::Color32::FromColor(map->playerColor));
    EXPECT_EQ(at(72, 48), engine::Color32::FromColor(map->enemyColor));
    EXPECT_EQ(at(48, 24), engine::Color32::FromColor(map->kitColor));
    EXPECT_EQ(at(48, 52), engine::Color32::FromColor(map->playerColor)) << "facing north";
    // The far enemy is 200 m north, which would be pixel 208. The top row is checked because a dot
    // clamped to the edge would show there.
    EXPECT_EQ(at(48, 95), engine::Color32::FromColor(map->background)) << "the far enemy is out of range";
    (void)k;
}

TEST_F(MissionTest, MinimapDrawsTheSolidBoxesUnderTheDotsAndLeavesOutTriggersAndFloors) {
    engine::GameObject* player = object("Player");
    player->addComponent<fpskit::PlayerVitals>();
    // A wall 20 m north, turned 90 degrees so its 10 m length runs north-south; a trigger and a
    // flat floor slab to the east, which are not walls.
    auto box = [&](const char* name, engine::Vector3 position, engine::Vector3 size) {
        // Returns the collider so that a caller can still turn the box or make it a trigger.
        engine::GameObject* b = object(name);
        b->transform().setPosition(position);
        auto* collider = b->addComponent<engine::BoxCollider>();
        collider->size = size;
        return collider;
    };
    // The centre falls on pixel 48 + 20 / 1.25 = 64. Turned, the 10 m length covers 15 to 25 m
    // north, pixels 60 to 68. Unturned it would reach 5 m east, pixel 52, which is checked to be
    // background.
    box("Wall", {0, 1, 20}, {10, 2, 2})->transform().setRotation(engine::Quaternion::Euler(0, 90, 0));
    box("Trigger", {20, 1, 0}, {4, 2, 4})->isTrigger = true;
    // At x = -20 the slab would be drawn around pixel 32. It is only 0.2 m high, against 2 m for
    // the wall.
    box("Floor", {-20, 0, 0}, {6, 0.2f, 6});
    engine::GameObject* o = object("Minimap", nullptr, false);
    MinimapView* map = showMinimap(o);
    map->Paint();
    const auto& texture = *map->texture();
    const auto wallColour = engine::Color32::FromColor(map->wallColor);
    const auto background = engine::Color32::FromColor(map->background);
    EXPECT_EQ(texture.GetPixel32(48, 64), wallColour) << "the wall's middle, 20 m north";
    EXPECT_EQ(texture.GetPixel32(48, 60), wallColour) << "its turned length reaches 15 m north";
    EXPECT_EQ(texture.GetPixel32(52, 64), background) << "and it is 2 m thick, not 10";
    EXPECT_EQ(texture.GetPixel32(64, 48), background) << "a trigger is not drawn";
    EXPECT_EQ(texture.GetPixel32(32, 48), background) << "a floor is not drawn";
    EXPECT_EQ(texture.GetPixel32(48, 48), engine::Color32::FromColor(map->playerColor));

    // The plan is read once: shown again, the map keeps it rather than reading every box again.
    box("Late", {0, 1, -20}, {10, 2, 2});
    o->setActive(false);
    o->setActive(true);
    EXPECT_EQ(texture.GetPixel32(48, 64), wallColour) << "the wall is still drawn";
    EXPECT_EQ(texture.GetPixel32(48, 32), background) << "from the plan read at the first showing";
}

TEST_F(MissionTest, MinimapCentresAtOnceOnAPlayerPutElsewhere) {
    // As a level starts: the map is shown, then the player is put at the level's spawn. Later a
    // revive or a fast jeep moves it far between two paintings.
    engine::GameObject* player = object("Player");
    player->addComponent<fpskit::PlayerVitals>();
    engine::GameObject* wall = object("Wall");
    wall->transform().setPosition({0, 1, 20});
    wall->addComponent<engine::BoxCollider>()->size = {10, 2, 2};
    engine::GameObject* o = object("Minimap", nullptr, false);
    MinimapView* map = showMinimap(o);
    const auto wallColour = engine::Color32::FromColor(map->wallColor);
    // The reference is taken once and read after each move, so the map has to repaint into the
    // same texture.
    const auto& texture = *map->texture();
    ASSERT_EQ(texture.GetPixel32(48, 64), wallColour) << "20 m north of the first place";

    // The wall is now 50 m away, 40 pixels above the centre. Nothing calls Paint() here, so the
    // map must notice the move by itself within one frame.
    player->transform().setPosition({0, 0, -30}); // the spawn
    world->runFrame();
    EXPECT_EQ(texture.GetPixel32(48, 88), wallColour) << "50 m north of the spawn, in the first frame";
    // The old image of the wall has to go as well, or the map would show it twice.
    EXPECT_NE(texture.GetPixel32(48, 64), wallColour);
    world->runFrames(2);
    // From z = 10 the wall is 10 m ahead, which is 8 pixels above the centre.
    player->transform().setPosition({0, 0, 10});
    world->runFrame();
    EXPECT_EQ(texture.GetPixel32(48, 56), wallColour) << "10 m north after the jump";
    EXPECT_NEAR(map->paintedAt.z, 10, 1e-4);
}

} // namespace Vornhollow::testing
