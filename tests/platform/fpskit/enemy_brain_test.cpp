#include "kit_fixture.h"

#include <cmath>

using namespace kit_test;

namespace {

class EnemyBrainTest : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        floor(80);
    }
};

} // namespace

// Sight needs range, the field of view and a clear line; a wall hides the player.
TEST_F(EnemyBrainTest, SeesOnlyWithinRangeFieldOfViewAndLineOfSight) {
    block("Wall", {20, 1.5f, 10}, {4, 3, 0.3f});
    struct Case {
        const char* what;
        Vector3 player;
        bool seen;
    };
    const Case cases[] = {
        {"ahead", {0, 0, 20}, true},         {"at the edge of view", {14, 0, 10}, true}, // 54 degrees off
        {"behind", {0, 0, -10}, false},      {"to the side, out of view", {10, 0, 2}, false},
        {"out of range", {0, 0, 38}, false}, {"behind the wall", {20, 0, 16}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EnemyBrain* e = enemy("Guard " + std::string(c.what), {c.player.x == 20 ? 20.0f : 0.0f, 0, 0});
        e->sightRange = 35;
        e->fieldOfView = 120;
        Player p = player(c.player, false);
        frames(3);
        EXPECT_EQ(e->seesTarget, c.seen);
        EXPECT_EQ(e->state == EnemyState::Chase, c.seen);
        world_->destroyImmediate(p.object);
        world_->destroyImmediate(e->gameObject());
    }
}

// Seen, an enemy comes no closer than its cover distance and shoots; hidden behind a wall, it
// chases around the wall on the mesh (never through it) and shoots again when it sees the
// player.
TEST_F(EnemyBrainTest, ChasesAroundWallsKeepsCoverAndShoots) {
    block("Wall", {0, 1.5f, 24}, {30, 3, 0.4f});
    EnemyBrain* e = enemy("Guard", {0, 0, 0});
    e->coverDistance = 8;
    e->accuracy = 1;
    e->accuracyFalloff = 1e6f;
    Player p = player({0, 0, 20}, false);
    seconds(4);
    EXPECT_EQ(e->state, EnemyState::Chase);
    EXPECT_NEAR(Vector3::Distance(e->transform().position(), p.feet()), 8, 0.6f);
    EXPECT_GT(e->shotsFired, 3);
    EXPECT_LT(p.vitals->hitPoints, 100);

    // The player slips behind the long wall; the enemy goes round its end.
    p.vitals->Heal(100);
    p.motor->Teleport({0, 0, 30});
    const int shotsBefore = e->shotsFired;
    frames(2);
    EXPECT_FALSE(e->seesTarget);
    bool crossed = false;
    Vector3 before = e->transform().position();
    for (int i = 0; i < 60 * 12 && !e->seesTarget; ++i) {
        frames(1);
        const Vector3 at = e->transform().position();
        // From one side of the wall to the other, other than round its ends (x = ±15).
        crossed = crossed || ((before.z < 24) != (at.z < 24) && std::fabs(at.x) < 15);
        before = at;
    }
    EXPECT_FALSE(crossed) << "walked through the wall";
    EXPECT_TRUE(e->seesTarget) << "came round the wall";
    seconds(2);
    EXPECT_GT(e->shotsFired, shotsBefore);
}

// The first shot comes `reactionTime` (as the difficulty scales it) after the first sight, and
// never within `holdFireAtStart` of the enemy's start: a player placed in its view gets that moment.
TEST_F(EnemyBrainTest, TheFirstShotWaitsForTheReactionAndTheOpeningHold) {
    struct Case {
        float reaction, hold;
    };
    const Case cases[] = {{0.5f, 0}, {0.5f, 2}, {3, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hold);
        EnemyBrain* e = enemy("Guard", {0, 0, 0});
        e->reactionTime = c.reaction;
        e->holdFireAtStart = c.hold;
        Player p = player({0, 0, 6}, false);
        const float start = Time::time();
        float fired = -1;
        for (int i = 0; i < 60 * 5 && fired < 0; ++i) {
            frames(1);
            if (e->shotsFired > 0) fired = Time::time() - start;
        }
        EXPECT_NEAR(fired, std::max(c.reaction * difficultyScale(Difficulty::Normal).reaction, c.hold), 0.1f);
        world_->destroyImmediate(p.object);
        world_->destroyImmediate(e->gameObject());
    }
}

// A shot heard within its noise radius sends an idle enemy to where it came from.
TEST_F(EnemyBrainTest, HearsShotsAndGoesToLook) {
    EnemyBrain* e = enemy("Guard", {0, 0, 0}, 180); // facing away from +z
    EnemyBrain* far = enemy("Far guard", {-30, 0, 0}, 180);
    frames(2);
    EnemyBrain::BroadcastShot({0, 1.6f, 20}, 25);
    frames(1);
    EXPECT_EQ(e->state, EnemyState::Alert);
    EXPECT_EQ(far->state, EnemyState::Idle) << "out of earshot";
    seconds(8);
    EXPECT_LT(Vector3::Distance(e->transform().position(), {0, 0, 20}), 3);
}

// Having lost the player, an enemy searches, gives up and walks back to its post.
TEST_F(EnemyBrainTest, GivesUpAndReturns) {
    block("Bunker", {0, 1.5f, 40}, {40, 3, 0.4f});
    EnemyBrain* e = enemy("Guard", {0, 0, 0});
    e->loseTime = 2;
    e->searchTime = 2;
    e->accuracy = 0;
    Player p = player({0, 0, 15}, false);
    frames(3);
    EXPECT_EQ(e->state, EnemyState::Chase);
    p.motor->Teleport({30, 0, 45}); // far beyond the bunker wall
    seconds(3);
    EXPECT_TRUE(e->state == EnemyState::Search || e->state == EnemyState::Chase);
    seconds(25);
    EXPECT_EQ(e->state, EnemyState::Idle);
    EXPECT_LT(Vector3::Distance(e->transform().position(), {0, 0, 0}), 0.5f);
}

// Patrolling enemies walk their points in turn.
TEST_F(EnemyBrainTest, PatrolsBetweenPoints) {
    EnemyBrain* e = enemy("Guard", {0, 0, 0});
    e->gameObject()->setActive(false);
    e->patrolPoints = {&object("A", {10, 0, 0})->transform(), &object("B", {10, 0, 10})->transform()};
    e->patrolWait = 0.5f;
    e->gameObject()->setActive(true);
    bool reachedA = false, reachedB = false;
    for (int i = 0; i < 60 * 15; ++i) {
        frames(1);
        const Vector3 at = e->transform().position();
        reachedA = reachedA || Vector3::Distance(at, {10, 0, 0}) < 0.5f;
        reachedB = reachedB || (reachedA && Vector3::Distance(at, {10, 0, 10}) < 0.5f);
    }
    EXPECT_EQ(e->state, EnemyState::Patrol);
    EXPECT_TRUE(reachedA);
    EXPECT_TRUE(reachedB);
}

// The chance to hit halves at accuracyFalloff and drops when either side moves; the shots
// fired agree with it.
TEST_F(EnemyBrainTest, AccuracyFallsWithDistanceAndMovement) {
    EnemyBrain* e = enemy("Guard", {0, 0, 0});
    e->accuracy = 0.8f;
    e->accuracyFalloff = 20;
    EXPECT_FLOAT_EQ(e->hitChance(0, false, false), 0.8f);
    EXPECT_FLOAT_EQ(e->hitChance(20, false, false), 0.4f);
    EXPECT_FLOAT_EQ(e->hitChance(20, true, false), 0.4f * e->movingAccuracy);
    EXPECT_FLOAT_EQ(e->hitChance(20, true, true), 0.4f * e->movingAccuracy * e->targetMovingAccuracy);

    // A standing enemy at 20 m, firing every 0.2 s at a player who does not move, for 60 s.
    e->damage = 0.01f;
    e->fireInterval = 0.2f;
    e->magazineSize = 1 << 20; // no pauses to reload
    e->coverDistance = 30;
    Player p = player({0, 0, 20}, false);
    seconds(60);
    // The difficulty scales the accuracy and the damage as the enemy starts.
    const DifficultyScale& normal = difficultyScale(Difficulty::Normal);
    const float hits = (100 - p.vitals->hitPoints) / (e->damage * normal.damage);
    const float share = hits / static_cast<float>(e->shotsFired);
    EXPECT_GT(e->shotsFired, 250);
    EXPECT_NEAR(share, 0.4f * normal.accuracy, 0.07f);
}
