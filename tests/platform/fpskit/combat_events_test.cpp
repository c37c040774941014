#include "kit_fixture.h"
#include "physics/terrain_collider.h"

using namespace kit_test;

namespace {

class CombatEventsTest : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        floor(80);
    }
    void TearDown() override {
        CombatEvents::onShotFired.clear();
        CombatEvents::onHit.clear();
        CombatEvents::onPlayerHurt.clear();
        KitTest::TearDown();
    }
    // A player at the origin facing +z with one exact, single-shot rifle.
    Player shooter() {
        Player p = player({0, 0, 0});
        Gun* gun = p.weapons->gameObject()->getComponentInChildren<Gun>(true);
        gun->spread = 0;
        gun->automatic = false;
        gun->damage = 10;
        return p;
    }
    void fireOnce(Player& p) {
        p.controls->fire = true;
        frames(1);
        p.controls->fire = false;
    }
    CombatEvents& events() { return *CombatEvents::current(); }
};

} // namespace

// A shot that strikes an enemy posts the shot, then the hit with its source, point and part;
// the hooks run as they are posted; the next frame starts with empty lists.
TEST_F(CombatEventsTest, AShotPostsTheShotAndTheHitForOneFrame) {
    Player p = shooter();
    EnemyBrain* e = enemy("Guard", {0, 0, 12}, 180);
    std::vector<std::string> heard;
    CombatEvents::onShotFired.bind(
        [&](const ShotEvent& s) { heard.push_back(s.byPlayer ? "shot" : "enemy shot"); });
    CombatEvents::onHit.bind([&](const HitEvent& h) { heard.push_back(h.killed ? "kill" : "hit"); });
    frames(1);
    fireOnce(p);

    ASSERT_EQ(events().shots().size(), 1u);
    const ShotEvent& shot = events().shots()[0];
    EXPECT_EQ(shot.shooter.get(), p.object);
    EXPECT_TRUE(shot.byPlayer && shot.struck && shot.hitBody);
    EXPECT_EQ(shot.struckObject.get(), e->gameObject());
    EXPECT_TRUE(near(shot.direction, {0, 0, 1}));
    ASSERT_EQ(events().hits().size(), 1u);
    const HitEvent& hit = events().hits()[0];
    EXPECT_EQ(hit.target.get(), e->gameObject());
    EXPECT_EQ(hit.source.get(), p.object);
    EXPECT_TRUE(hit.byPlayer);
    EXPECT_FALSE(hit.toPlayer);
    EXPECT_NEAR(hit.point.z, 11.65f, 0.05f) << "the near side of the capsule's top";
    EXPECT_EQ(heard, (std::vector<std::string>{"shot", "hit"}));

    frames(1);
    EXPECT_TRUE(events().shots().empty());
    EXPECT_TRUE(events().hits().empty());
}

// Where a round strikes a body decides the damage: the head takes double, the legs less.
TEST_F(CombatEventsTest, TheHeadTakesMoreAndTheLegsLess) {
    struct Case {
        const char* what;
        float pitch; // degrees down from level at an enemy 10 m ahead, from an eye at 1.6 m
        BodyPart part;
        float damage;
    };
    const Case cases[] = {
        {"head", -0.6f, BodyPart::Head, 20},
        {"chest", 2.3f, BodyPart::Body, 10},
        {"legs", 6.3f, BodyPart::Legs, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Player p = shooter();
        EnemyBrain* e = enemy("Guard", {0, 0, 10}, 180);
        e->accuracy = 0;
        frames(1);
        p.motor->pitch = c.pitch;
        frames(1);
        fireOnce(p);
        ASSERT_EQ(events().hits().size(), 1u);
        EXPECT_EQ(events().hits()[0].part, c.part);
        EXPECT_FLOAT_EQ(vitals(e)->hitPoints, 100 - c.damage);
        world_->destroyImmediate(p.object);
        world_->destroyImmediate(e->gameObject());
    }
}

// What a round strikes reports its surface: a marked collider its kind, a terrain dirt, any
// other collider stone.
TEST_F(CombatEventsTest, AShotReportsTheSurfaceItStruck) {
    Player p = shooter();
    GameObject* wall = block("Wall", {0, 1.5f, 6}, {4, 3, 0.3f});
    frames(1);
    fireOnce(p);
    ASSERT_EQ(events().shots().size(), 1u);
    EXPECT_EQ(events().shots()[0].surface, SurfaceKind::Stone);
    EXPECT_FALSE(events().shots()[0].hitBody);
    EXPECT_TRUE(near(events().shots()[0].normal, {0, 0, -1}));

    wall->getComponent<BoxCollider>()->surface = SurfaceKind::Metal;
    frames(20);
    fireOnce(p);
    EXPECT_EQ(events().shots()[0].surface, SurfaceKind::Metal);

    world_->destroyImmediate(wall);
    GameObject* ground = object("Ground", {-20, 0.2f, -20}); // above the floor
    auto* terrain = ground->addComponent<TerrainCollider>();
    terrain->size = {40, 1, 40};
    terrain->heights = {0, 0, 0, 0};
    terrain->Refresh();
    p.motor->pitch = 30; // at the ground ahead
    frames(20);
    fireOnce(p);
    ASSERT_EQ(events().shots().size(), 1u);
    EXPECT_TRUE(events().shots()[0].struck);
    EXPECT_EQ(events().shots()[0].surface, SurfaceKind::Dirt);
}

// An enemy's shot at the player posts its shot (not the player's) and a hit on the player
// that says who shot and from where; onPlayerHurt runs with it. The readout turns the last
// one into the direction it came from, as the player faces.
TEST_F(CombatEventsTest, AnEnemysHitOnThePlayerSaysWhereItCameFrom) {
    Player p = player({0, 0, 0}, false);
    EnemyBrain* e = enemy("Guard", {-10, 0, 0}, 90); // to the player's left
    e->accuracy = 1;
    e->accuracyFalloff = 1e6f;
    e->reactionTime = 0;
    auto* readout = object("HUD")->addComponent<CombatReadout>();
    float hurt = 0;
    GameObject* from = nullptr;
    CombatEvents::onPlayerHurt.bind([&](const HitEvent& h) {
        hurt += h.amount;
        from = h.source.get();
    });
    for (int i = 0; i < 120 && hurt == 0; ++i) frames(1);
    ASSERT_GT(hurt, 0);
    EXPECT_EQ(from, e->gameObject());
    EXPECT_EQ(readout->hurtCount, 1);
    EXPECT_FLOAT_EQ(readout->damageTaken, hurt);
    EXPECT_NEAR(readout->lastHurtAngle, -90, 1);
    EXPECT_EQ(readout->shotsFired, 0) << "the enemy's shots are not the player's";

    p.object->transform().setRotation(Quaternion::Euler(0, 90, 0)); // its back to the enemy
    const int before = readout->hurtCount;
    for (int i = 0; i < 240 && readout->hurtCount == before; ++i) frames(1);
    EXPECT_NEAR(std::abs(readout->lastHurtAngle), 180, 1);
}

// The kill: the hit that takes the last hit points says so once, the readout counts it, and
// the body falls away from the shot and stays as long as removeDelay says (0: for good).
TEST_F(CombatEventsTest, AKillIsReportedOnceAndTheBodyFallsAwayFromTheShot) {
    Player p = shooter();
    EnemyBrain* e = enemy("Guard", {0, 0, 10}, 180);
    e->accuracy = 0;
    vitals(e)->hitPoints = 15;
    vitals(e)->removeDelay = 0;
    auto* readout = object("HUD")->addComponent<CombatReadout>();
    p.motor->pitch = 2.3f; // the chest
    frames(1);
    int kills = 0;
    CombatEvents::onHit.bind([&](const HitEvent& h) { kills += h.killed; });
    for (int i = 0; i < 3; ++i) {
        fireOnce(p);
        frames(10);
    }
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(readout->shotsFired, 3);
    EXPECT_EQ(readout->shotsHit, 2) << "the third passes over the fallen body";
    EXPECT_EQ(readout->kills, 1);
    EXPECT_TRUE(readout->lastHitKilled);
    seconds(10);
    ASSERT_FALSE(e->gameObject()->destroyed());
    EXPECT_GT(e->transform().up().z, 0.95f) << "lying away from the shooter";
    EXPECT_EQ(e->action, EnemyAction::Dead);
}
