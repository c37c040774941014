#include "kit_fixture.h"
#include "support/test_folder.h"

#include <cmath>

using namespace kit_test;

namespace {

class TacticsTest : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        floor(90);
    }
    // A crate of `size` at `centre` with cover points beside each side, as the map generator
    // marks them.
    GameObject* crate(const std::string& name, Vector3 centre, Vector3 size) {
        GameObject* o = block(name, {centre.x, size.y / 2, centre.z}, size);
        auto* cover = o->addComponent<CoverPoints>();
        const float out = 0.6f;
        for (float s : {-1.0f, 1.0f}) {
            cover->points.push_back({{centre.x, 0, centre.z + s * (size.z / 2 + out)}, {0, 0, -s}, size.y});
            cover->points.push_back({{centre.x + s * (size.x / 2 + out), 0, centre.z}, {-s, 0, 0}, size.y});
        }
        return o;
    }
    // A player who does not die and does nothing.
    Player target(Vector3 feet) {
        Player p = player(feet, false);
        p.vitals->maxHitPoints = p.vitals->hitPoints = 1e6f;
        return p;
    }
    static float bearing(Vector3 from, Vector3 to) {
        return std::atan2(to.x - from.x, to.z - from.z) * Mathf::Rad2Deg;
    }
    // Whether a ray from the player's eye to the enemy's chest meets the enemy before anything.
    bool inPlainView(const Player& p, EnemyBrain* e) {
        const Vector3 eye = p.feet() + Vector3{0, 1.6f, 0};
        const Vector3 chest = e->transform().position() + Vector3{0, 1.2f, 0};
        RaycastHit hit;
        return Physics::Raycast(eye, chest - eye, Vector3::Distance(eye, chest) + 0.5f,
                                Layers::DefaultRaycastLayers, hit) &&
               hit.gameObject == e->gameObject();
    }
};

} // namespace

// An enemy in the open that sees the player runs to the nearest cover that hides it, is then
// out of the player's sight by a ray from the player's eye, and peeks out to fire and back.
TEST_F(TacticsTest, AnEnemyInTheOpenTakesCoverThenPeeksToFire) {
    crate("Crate", {4, 0, 14}, {2.4f, 2, 1});
    crate("Far crate", {-20, 0, 30}, {2.4f, 2, 1});
    Player p = target({0, 0, 0});
    EnemyBrain* e = enemy("Guard", {0, 0, 18}, 180);
    e->reactionTime = 0;
    seconds(0.5f);
    EXPECT_TRUE(e->seesTarget);
    bool reached = false;
    for (int i = 0; i < 60 * 4 && !reached; ++i) {
        frames(1);

        reached = e->state == EnemyState::Cover && e->hidden;
    }
    ASSERT_TRUE(reached) << "state " << static_cast<int>(e->state) << " at " << e->transform().position().x
                         << "," << e->transform().position().z << " sees " << e->seesTarget;
    EXPECT_GT(e->transform().position().z, 14.6f) << "behind the crate, not in front";
    EXPECT_FALSE(inPlainView(p, e));
    EXPECT_EQ(e->action, EnemyAction::Cover);

    const int before = e->shotsFired;
    bool peeked = false, hidAgain = false;
    for (int i = 0; i < 60 * 8; ++i) {
        frames(1);
        if (inPlainView(p, e)) peeked = true;
        if (peeked && e->hidden) hidAgain = true;
    }
    EXPECT_TRUE(peeked);
    EXPECT_TRUE(hidAgain);
    EXPECT_GT(e->shotsFired, before);
    EXPECT_LT(p.vitals->hitPoints, 1e6f);
}

// A point is hidden only from threats on the side its cover faces, and only while something
// solid stands between.
TEST_F(TacticsTest, CoverHidesFromTheSideItFaces) {
    crate("Crate", {0, 0, 10}, {2.4f, 2, 1});
    Navigation::current()->requestBuild();
    frames(2);
    Tactics& t = *Tactics::current();
    ASSERT_EQ(t.cover().size(), 4u);
    int behind = -1;
    for (size_t i = 0; i < t.cover().size(); ++i)
        if (t.cover()[i].position.z > 10.5f) behind = static_cast<int>(i);
    ASSERT_GE(behind, 0);
    EXPECT_TRUE(t.hides(behind, {0, 1.6f, 0}));
    EXPECT_TRUE(t.hides(behind, {3, 1.6f, 0})) << "a little to the side";
    EXPECT_FALSE(t.hides(behind, {0, 1.6f, 25})) << "from behind";
    EXPECT_FALSE(t.hides(behind, {25, 1.6f, 11})) << "from the side";

    // One holder at a time: a second asker gets another point or none.
    CoverQuery q;
    q.from = {0, 0, 14};
    q.threat = {0, 1.6f, 0};
    q.asker = &t;
    EXPECT_EQ(t.findCover(q), behind);
    t.claim(behind, &q);
    EXPECT_NE(t.findCover(q), behind);
    t.release(&q);
    EXPECT_EQ(t.findCover(q), behind);
}

// When two fight the player face on, one goes round and comes at it from another side.
TEST_F(TacticsTest, OneOfTwoGoesRoundToFlank) {
    Player p = target({0, 0, 0});
    EnemyBrain* a = enemy("A", {-1.5f, 0, 16}, 180);
    EnemyBrain* b = enemy("B", {1.5f, 0, 16}, 180);
    for (EnemyBrain* e : {a, b}) e->reactionTime = 0;
    bool flanked = false;
    for (int i = 0; i < 60 * 20 && !flanked; ++i) {
        frames(1);
        flanked = a->state == EnemyState::Flank || b->state == EnemyState::Flank;
    }
    ASSERT_TRUE(flanked);
    EXPECT_FALSE(a->state == EnemyState::Flank && b->state == EnemyState::Flank) << "one at normal";
    EnemyBrain* flanker = a->state == EnemyState::Flank ? a : b;
    EnemyBrain* holder = flanker == a ? b : a;
    seconds(10);
    const float turn = Mathf::DeltaAngle(bearing(p.feet(), holder->transform().position()),
                                         bearing(p.feet(), flanker->transform().position()));
    EXPECT_GT(std::abs(turn), 60) << "the flanker came round";
    EXPECT_GT(flanker->shotsFired, 0);
}

// Hurt badly, an enemy falls back to cover farther from the player.
TEST_F(TacticsTest, AWoundedEnemyFallsBack) {
    crate("Near crate", {3, 0, 12}, {2.4f, 2, 1});
    crate("Far crate", {-3, 0, 26}, {2.4f, 2, 1});
    Player p = target({0, 0, 0});
    EnemyBrain* e = enemy("Guard", {0, 0, 15}, 180);
    e->reactionTime = 0;
    seconds(5);
    ASSERT_EQ(e->state, EnemyState::Cover);
    const float before = Vector3::Distance(e->transform().position(), p.feet());
    vitals(e)->hitPoints = 15; // of 100
    bool fellBack = false;
    for (int i = 0; i < 60 * 8; ++i) {
        frames(1);
        fellBack = fellBack || e->state == EnemyState::Retreat;
    }
    EXPECT_TRUE(fellBack);
    EXPECT_GT(Vector3::Distance(e->transform().position(), p.feet()), before + 5);
}

// The first to see the player calls out; a fellow within earshot that saw nothing comes.
TEST_F(TacticsTest, ACallBringsAFellow) {
    block("Wall", {8, 1.5f, 12}, {0.4f, 3, 12});
    target({0, 0, 0});
    EnemyBrain* seer = enemy("Seer", {0, 0, 14}, 180);
    EnemyBrain* fellow = enemy("Fellow", {14, 0, 14}, 90); // behind the wall, facing away
    std::vector<CalloutKind> calls;
    for (int i = 0; i < 30; ++i) {
        frames(1);
        for (const CalloutEvent& c : CombatEvents::current()->callouts()) calls.push_back(c.kind);
    }
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front(), CalloutKind::Contact);
    EXPECT_TRUE(seer->fighting());
    EXPECT_EQ(fellow->state, EnemyState::Alert);
    seconds(8);
    EXPECT_TRUE(fellow->fighting()) << "it came and found the player";
}

// Ordered to hold fire, an enemy watches without shooting until the player fires.
TEST_F(TacticsTest, HoldFireLastsUntilThePlayerShoots) {
    Player p = player({0, 0, 0});
    Gun* gun = p.weapons->gameObject()->getComponentInChildren<Gun>(true);
    gun->automatic = false;
    EnemyBrain* e = enemy("Guard", {0, 0, 15}, 180);
    e->holdFire = true;
    e->reactionTime = 0;
    seconds(6);
    EXPECT_TRUE(e->seesTarget);
    EXPECT_EQ(e->shotsFired, 0);
    EXPECT_NEAR(e->transform().position().z, 15, 0.1f) << "it stands its ground";
    EXPECT_FLOAT_EQ(p.vitals->hitPoints, 100);
    p.motor->pitch = 60; // at the floor, not the enemy
    p.controls->fire = true;
    frames(2);
    p.controls->fire = false;
    EXPECT_FALSE(e->holdFire);
    seconds(3);
    EXPECT_GT(e->shotsFired, 0);
}

// The stored setting scales reaction, accuracy, damage and flanking from the normal figures;
// anything but the three names is normal.
TEST_F(TacticsTest, DifficultyScalesTheEnemies) {
    const std::filesystem::path dir = test_support::freshTestFolder("difficulty");
    Application::setPersistentDataPath(dir);
    SettingsStore::reload();
    struct Case {
        const char* stored;
        Difficulty difficulty;
        int flankers;
    };
    const Case cases[] = {{"easy", Difficulty::Easy, 0},
                          {"normal", Difficulty::Normal, 1},
                          {"hard", Difficulty::Hard, 2},
                          {"Hard", Difficulty::Normal, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        SettingsStore::SetString(DifficultyKey, c.stored);
        GameObject* setting = object("Setting");
        EXPECT_EQ(setting->addComponent<CombatSettings>()->difficulty, c.difficulty);
        EnemyBrain* e = enemy("Guard", {0, 0, 0});
        frames(1);
        const DifficultyScale& s = difficultyScale(c.difficulty);
        EXPECT_FLOAT_EQ(e->reactionTime, 0.5f * s.reaction);
        EXPECT_FLOAT_EQ(e->accuracy, std::min(0.8f * s.accuracy, 1.0f));
        EXPECT_EQ(s.flankers, c.flankers);
        world_->destroyImmediate(e->gameObject());
        world_->destroyImmediate(setting);
    }
    // Each step up reacts sooner, hits more often and harder.
    const DifficultyScale &easy = difficultyScale(Difficulty::Easy),
                          &normal = difficultyScale(Difficulty::Normal),
                          &hard = difficultyScale(Difficulty::Hard);
    EXPECT_TRUE(easy.reaction > normal.reaction && normal.reaction > hard.reaction);
    EXPECT_TRUE(easy.accuracy < normal.accuracy && normal.accuracy < hard.accuracy);
    EXPECT_TRUE(easy.damage < normal.damage && normal.damage < hard.damage);
    EXPECT_EQ(difficultyName(Difficulty::Easy), "easy");
    SettingsStore::reload();
    Application::setPersistentDataPath({});
    std::filesystem::remove_all(dir);
}
