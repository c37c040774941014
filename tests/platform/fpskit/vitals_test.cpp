#include "kit_fixture.h"

using namespace kit_test;

namespace {
class VitalsTest : public KitTest {};
} // namespace

// The hit that takes an enemy from above 0 to 0 or below pins it at 0, takes it off the roster
// and runs the hook once; later hits do nothing; the body falls and is removed after the delay.
TEST_F(VitalsTest, AnEnemyDiesOnceAndIsRemovedLater) {
    floor();
    int died = 0;
    EnemyVitals* last = nullptr;
    EnemyVitals::onEnemyDied.bind([&](EnemyVitals& e) {
        ++died;
        last = &e;
    });
    EnemyBrain* a = enemy("A", {0, 0, 0});
    EnemyBrain* b = enemy("B", {5, 0, 0});
    EnemyVitals* va = vitals(a);
    va->removeDelay = 2;
    EnemyVitals* lifeless = vitals(enemy("Lifeless", {-5, 0, 0}));
    lifeless->hitPoints = 0; // placed so in the scene: never alive, never a kill
    frames(1);
    EnemyRoster* roster = EnemyRoster::find();
    ASSERT_TRUE(roster) << "made by the first enemy when the scene has none";
    EXPECT_EQ(roster->count(), 2);
    lifeless->ApplyDamage(10);
    EXPECT_EQ(died, 0);

    va->ApplyDamage(-50); // not a heal
    va->ApplyDamage(60);
    EXPECT_FLOAT_EQ(va->hitPoints, 40);
    EXPECT_EQ(died, 0);
    va->ApplyDamage(45);
    EXPECT_FLOAT_EQ(va->hitPoints, 0);
    EXPECT_EQ(died, 1);
    EXPECT_EQ(last, va);
    EXPECT_EQ(roster->count(), 1);
    EXPECT_EQ(roster->liveEnemies[0].get(), vitals(b));
    va->ApplyDamage(45);
    va->ApplyDamage(1000);
    EXPECT_EQ(died, 1) << "later hits count nothing";
    EXPECT_FLOAT_EQ(va->hitPoints, 0);

    seconds(1);
    EXPECT_EQ(a->state, EnemyState::Dead);
    EXPECT_NEAR(Vector3::Angle(a->transform().up(), Vector3::up()), 90, 1) << "the body lies on the ground";
    EXPECT_FALSE(Physics::Raycast({-3, 0.2f, 0}, {1, 0, 0}, 2.5f)) << "and no longer stops shots";
    seconds(1.1f);
    EXPECT_FALSE(world_->findByPath("A"));
    EXPECT_EQ(died, 1);
}

// An enemy deactivated while alive leaves the roster and joins it again when it comes back.
TEST_F(VitalsTest, TheRosterHoldsExactlyTheLivingActiveEnemies) {
    floor();
    EnemyBrain* a = enemy("A", {0, 0, 0});
    frames(1);
    EnemyRoster* roster = EnemyRoster::find();
    a->gameObject()->setActive(false);
    EXPECT_EQ(roster->count(), 0);
    a->gameObject()->setActive(true);
    EXPECT_EQ(roster->count(), 1);
    world_->destroyImmediate(a->gameObject());
    EXPECT_EQ(roster->count(), 0);
}

// The readout is written on spawn, damage and the kit's healing; a value raised there by the
// game stands until the kit writes again; healing stops at the maximum; death runs its hook
// once.
TEST_F(VitalsTest, ThePlayerWritesItsReadout) {
    floor();
    auto* readout = object("HUD")->addComponent<HealthReadout>();
    readout->hitPoints = -7;
    Player p = player({0, 0, 0}, false);
    int deaths = 0;
    PlayerVitals::onPlayerDied.bind([&](PlayerVitals&) { ++deaths; });
    frames(1);
    EXPECT_FLOAT_EQ(readout->hitPoints, 100) << "written at spawn";

    p.vitals->ApplyDamage(30);
    EXPECT_FLOAT_EQ(readout->hitPoints, 70);
    readout->hitPoints += 10; // a health kit of the game's
    frames(5);
    EXPECT_FLOAT_EQ(readout->hitPoints, 80) << "stands";
    p.vitals->ApplyDamage(5);
    EXPECT_FLOAT_EQ(readout->hitPoints, 65) << "the kit's own value again";
    p.vitals->Heal(50);
    EXPECT_FLOAT_EQ(readout->hitPoints, 100);

    p.vitals->ApplyDamage(99.5f);
    EXPECT_FALSE(p.vitals->dead());
    p.vitals->ApplyDamage(3);
    EXPECT_TRUE(p.vitals->dead());
    EXPECT_FLOAT_EQ(readout->hitPoints, 0);
    p.vitals->ApplyDamage(3);
    p.vitals->Heal(50);
    EXPECT_FLOAT_EQ(p.vitals->hitPoints, 0);
    EXPECT_EQ(deaths, 1);
}

// The kit's own health kit heals the player who walks into it and is used up.
TEST_F(VitalsTest, AHealthPickupHealsThePlayer) {
    floor();
    Player p = player({0, 0, 0}, false);
    GameObject* kit = object("Kit", {0, 0.5f, 2});
    kit->setTag("HeathKit");
    auto* box = kit->addComponent<BoxCollider>();
    box->isTrigger = true;
    kit->addComponent<HealthPickup>()->amount = 25;
    frames(1);
    p.vitals->ApplyDamage(50);
    p.controls->moveY = 100;
    seconds(1);
    EXPECT_FLOAT_EQ(p.vitals->hitPoints, 75);
    EXPECT_FALSE(world_->findByPath("Kit"));
}
