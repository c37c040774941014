// The test arena: the bot against three enemies, and an idle player found and killed.
#include "kit_fixture.h"

using namespace kit_test;

namespace {
class ArenaTest : public KitTest {};
} // namespace

// The bot kills every enemy, each death heard once by the hook.
TEST_F(ArenaTest, TheBotClearsTheArena) {
    std::vector<std::string> deaths;
    EnemyVitals::onEnemyDied.bind([&](EnemyVitals& e) { deaths.push_back(e.gameObject()->name()); });
    arena();
    auto* roster = in<EnemyRoster>("HUD");
    auto* player = in<PlayerVitals>("Player");
    ASSERT_EQ(roster->count(), 0) << "enemies join when they start";
    frames(1);
    EXPECT_EQ(roster->count(), 3);
    for (int i = 0; i < 60 * 30 && roster->count() > 0; ++i) frames(1);
    EXPECT_EQ(roster->count(), 0);
    EXPECT_EQ(deaths.size(), 3u);
    EXPECT_GT(player->hitPoints, 0);
    EXPECT_LT(player->hitPoints, 100) << "a fight, not a massacre";
    seconds(6);
    EXPECT_FALSE(world_->findByPath("Sentry")) << "bodies are removed after their delay";
}

// Low on health, the bot walks to the health kit (the nearest object tagged "HeathKit") and
// picks it up; above the threshold it leaves it alone.
TEST_F(ArenaTest, TheBotFetchesTheHealthKitWhenLow) {
    arena();
    for (const char* name : {"Hidden", "Sentry", "Patrol"}) world_->findByPath(name)->setActive(false);
    auto* player = in<PlayerVitals>("Player");
    frames(1);
    player->ApplyDamage(55);
    seconds(5);
    EXPECT_TRUE(world_->findByPath("HealthKit")) << "45 is above the threshold of 40";
    player->ApplyDamage(10);
    seconds(8);
    EXPECT_FALSE(world_->findByPath("HealthKit"));
    EXPECT_FLOAT_EQ(player->hitPoints, 75);
}

// A passive bot stands still; the enemy behind the cover cannot see it from its post, but the
// sentry's call brings it, and they kill the player.
TEST_F(ArenaTest, APassiveBotIsFoundAndKilled) {
    arena();
    in<PlayerBot>("Player")->passive = true;
    auto* hidden = in<EnemyBrain>("Hidden");
    auto* player = in<PlayerVitals>("Player");
    auto* readout = in<HealthReadout>("HUD");
    frames(1);
    const Vector3 spawn = player->transform().position();
    frames(1);
    EXPECT_FALSE(hidden->seesTarget) << "not from its post";
    bool called = false, hiddenCame = false;
    for (int i = 0; i < 60 * 60 && !player->dead(); ++i) {
        frames(1);
        for (const CalloutEvent& c : CombatEvents::current()->callouts())
            called = called || c.kind == CalloutKind::Contact;
        hiddenCame = hiddenCame || (called && hidden->engaged);
    }
    EXPECT_TRUE(player->dead());
    EXPECT_FLOAT_EQ(readout->hitPoints, 0);
    EXPECT_TRUE(hiddenCame);
    EXPECT_TRUE(near(player->transform().position(), spawn, 0.05f)) << "stood still";
    EXPECT_EQ(in<EnemyRoster>("HUD")->count(), 3);
}
