#include "kit_fixture.h"

#include <cmath>
#include <limits>

using namespace kit_test;

namespace {

class NavigationTest : public KitTest {
protected:
    // A 40 m floor with a wall across x = 0 from z = -15 to z = 15 (open at both ends), and a
    // closed pen (four walls) around (12, 0, 12).
    void scene() {
        floor(40);
        block("Wall", {0, 1.5f, 0}, {1, 3, 30});
        block("Pen N", {12, 1.5f, 15}, {6, 3, 0.5f});
        block("Pen S", {12, 1.5f, 9}, {6, 3, 0.5f});
        block("Pen E", {15, 1.5f, 12}, {0.5f, 3, 6});
        block("Pen W", {9, 1.5f, 12}, {0.5f, 3, 6});
    }
    NavMesh& mesh() {
        Navigation& nav = world_->service<Navigation>();
        nav.requestBuild();
        nav.waitForBuild();
        EXPECT_TRUE(nav.mesh());
        return *nav.mesh();
    }
};

} // namespace

// A path goes around the wall, never through it, and its corners lie on the floor.
TEST_F(NavigationTest, PathsGoAroundWalls) {
    scene();
    NavMesh& m = mesh();
    EXPECT_GT(m.polygonCount(), 0);
    std::vector<Vector3> corners;
    ASSERT_TRUE(m.findPath({-5, 0, 0}, {5, 0, 0}, corners));
    ASSERT_GE(corners.size(), 3u);
    EXPECT_TRUE(near(corners.front(), {-5, 0, 0}, 0.3f));
    EXPECT_TRUE(near(corners.back(), {5, 0, 0}, 0.3f));
    for (size_t i = 1; i < corners.size(); ++i) {
        EXPECT_NEAR(corners[i].y, 0, 0.3f);
        EXPECT_FALSE(
            Physics::Linecast(corners[i - 1] + Vector3{0, 0.5f, 0}, corners[i] + Vector3{0, 0.5f, 0}))
            << "leg " << i << " crosses a collider";
    }
    const float length = m.pathLength({-5, 0, 0}, {5, 0, 0});
    // Around an end of the wall: at least 2 × √(15² + 4.5²).
    EXPECT_GT(length, 31);
    EXPECT_LT(length, 36);
}

// The pen cannot be reached: the path ends at the nearest reachable point and says so; a
// point far from the mesh has no nearest point; walking straight at the wall stops at it.
TEST_F(NavigationTest, UnreachableGoalsAndWalkingIntoWalls) {
    scene();
    NavMesh& m = mesh();
    std::vector<Vector3> corners;
    EXPECT_FALSE(m.findPath({-5, 0, 0}, {12, 0, 12}, corners));
    ASSERT_FALSE(corners.empty());
    EXPECT_GT(Vector3::Distance(corners.back(), {12, 0, 12}), 2.5f) << "stops outside the pen";
    EXPECT_LT(m.pathLength({-5, 0, 0}, {12, 0, 12}), 0);

    Vector3 on;
    EXPECT_TRUE(m.nearest({3, 1, 3}, on));
    EXPECT_NEAR(on.y, 0, 0.3f);
    EXPECT_FALSE(m.nearest({100, 0, 100}, on));

    const Vector3 stop = m.moveAlongSurface({-5, 0, 0}, {5, 0, 0});
    EXPECT_LT(stop.x, -0.5f - m.settings().agentRadius + 0.05f) << "the agent's radius from the wall";
    EXPECT_GT(stop.x, -1.5f);
}

// The service builds once per scene: a second request is a no-op, and a request after the
// colliders it stood for are gone builds again.
TEST_F(NavigationTest, TheServiceRebuildsOnlyForOtherScenes) {
    scene();
    Navigation& nav = world_->service<Navigation>();
    nav.requestBuild();
    EXPECT_TRUE(nav.building());
    EXPECT_FALSE(nav.mesh());
    frames(1); // not reproducible here: taken when done, or waited for below
    nav.waitForBuild();
    ASSERT_TRUE(nav.mesh());
    EXPECT_EQ(nav.builds(), 1);
    nav.requestBuild();
    EXPECT_FALSE(nav.building());

    world_->destroyImmediate(world_->findByPath("Wall"));
    nav.requestBuild();
    EXPECT_TRUE(nav.building());
    nav.waitForBuild();
    EXPECT_EQ(nav.builds(), 2);
    EXPECT_NEAR(nav.mesh()->pathLength({-5, 0, 0}, {5, 0, 0}), 10, 0.2f) << "the wall is gone";
}

// Requests while a build runs and while the world changes: a request that arrives during a build
// for a world that has changed since is taken up when the build ends (the mesh then stands for
// the world as it is); the ready mesh serves the enemies until its rebuild is done; a mesh whose
// scenes are all gone is not served meanwhile.
TEST_F(NavigationTest, RequestsDuringABuildAndAfterTheWorldChanged) {
    scene();
    Navigation& nav = world_->service<Navigation>();
    nav.requestBuild();
    world_->destroyImmediate(world_->findByPath("Wall"));
    nav.requestBuild(); // during the first build, which still sees the wall
    nav.waitForBuild();
    EXPECT_EQ(nav.builds(), 2) << "the second request was dropped";
    ASSERT_TRUE(nav.mesh());
    EXPECT_NEAR(nav.mesh()->pathLength({-5, 0, 0}, {5, 0, 0}), 10, 0.2f) << "the mesh stands for the wall";

    world_->destroyImmediate(world_->findByPath("Pen N"));
    nav.requestBuild();
    EXPECT_TRUE(nav.building());
    EXPECT_TRUE(nav.mesh()) << "the enemies stand still until the rebuild ends";
    nav.waitForBuild();
    EXPECT_EQ(nav.builds(), 3);

    Scene& first = world_->activeScene();
    Scene& other = world_->createScene("Other");
    world_->setActiveScene(other);
    floor(20);
    world_->unloadScene(first);
    nav.requestBuild();
    EXPECT_FALSE(nav.mesh()) << "a mesh of scenes no longer loaded";
    nav.waitForBuild();
    ASSERT_TRUE(nav.mesh());
    EXPECT_NEAR(nav.mesh()->pathLength({-5, 0, 0}, {5, 0, 0}), 10, 0.2f);
}

// Without anything static to stand on there is no mesh, with a warning.
TEST_F(NavigationTest, NothingToWalkOnGivesNoMesh) {
    Navigation& nav = world_->service<Navigation>();
    nav.requestBuild();
    nav.waitForBuild();
    EXPECT_FALSE(nav.mesh());
    ASSERT_FALSE(Log::lines().empty());
    EXPECT_EQ(Log::lines().back().text, "navigation mesh not built: no static colliders to walk on");
}

// A world too large to build is refused before anything of its size is allocated: too many
// tiles, colliders piled over too many cells, too many triangles, a place that is not a number.
TEST(NavMeshLimits, AWorldTooLargeToBuildIsRefusedWithWhy) {
    const Quaternion level = Quaternion::identity();
    struct Case {
        const char* name;
        NavGeometry geometry;
        std::string said;
    };
    std::vector<Case> cases;
    cases.push_back({"a floor a million kilometres across", {}, "the static colliders span 1000000000 m x"});
    cases.back().geometry.addBox({0, -0.5f, 0}, {5e8f, 0.5f, 5e8f}, level);
    cases.push_back(
        {"three hundred floors over 3 km", {}, "cells of 0.300000 m, more than the 268435456 a build takes"});
    for (int i = 0; i < 300; ++i)
        cases.back().geometry.addBox({0, static_cast<float>(i), 0}, {1500, 0.5f, 1500}, level);
    cases.push_back({"a 2049 x 2049 grid", {}, "more than 4194304 triangles"});
    cases.back().geometry.addGrid({}, level, std::vector<float>(2049 * 2049, 0.0f), 2049, 2049, 1, 1);
    cases.push_back({"a box at no place", {}, "a static collider is not at a finite place"});
    cases.back().geometry.addBox({std::numeric_limits<float>::quiet_NaN(), 0, 0}, {5, 0.5f, 5}, level);
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(NavMesh::build(c.geometry, NavSettings{}, &error)) << c.name;
        EXPECT_NE(error.find(c.said), std::string::npos) << c.name << ": " << error;
    }
    EXPECT_TRUE(cases[2].geometry.empty()) << "the grid was refused before its triangles were made";
}

// The service names the scene in its one error when colliders could not be built from.
TEST_F(NavigationTest, ARefusedBuildIsOneErrorNamingTheScene) {
    block("Plain", {0, -0.5f, 0}, {1e9f, 1, 1e9f});
    Navigation& nav = world_->service<Navigation>();
    Log::clear();
    nav.requestBuild();
    nav.waitForBuild();
    EXPECT_FALSE(nav.mesh());
    ASSERT_EQ(Log::lines().size(), 1u);
    EXPECT_EQ(Log::lines()[0].level, LogLevel::Error);
    const std::string expected = "navigation mesh not built for scene \"" + world_->activeScene().name() +
                                 "\": the static colliders span";
    EXPECT_EQ(Log::lines()[0].text.rfind(expected, 0), 0u) << Log::lines()[0].text;
}

// A terrain is walked on at its height; a box standing on it is walked around.
TEST_F(NavigationTest, TerrainsAreWalkedOn) {
    GameObject* hill = object("Hill", {-20, 0, -20});
    hill->setActive(false);
    auto* t = hill->addComponent<TerrainCollider>();
    t->size = {40, 6, 40};
    t->resolution = 5;
    t->heights.assign(25, 0);
    for (int j = 0; j < 5; ++j)
        for (int i = 0; i < 5; ++i)
            t->heights[static_cast<size_t>(j * 5 + i)] = 0.25f * static_cast<float>(i) / 4;
    hill->setActive(true); // rises 1.5 m from west to east
    block("Hut", {0, 2, 0}, {4, 4, 4});
    NavMesh& m = mesh();
    Vector3 on;
    ASSERT_TRUE(m.nearest({10, 3, 5}, on));
    EXPECT_NEAR(on.y, 1.125f, 0.25f);
    std::vector<Vector3> corners;
    ASSERT_TRUE(m.findPath({-10, 1, 0}, {10, 2, 0}, corners));
    EXPECT_GE(corners.size(), 3u) << "round the hut";
    EXPECT_NEAR(corners.back().y, 1.125f, 0.25f);
}

// With the default settings a 1 m doorway is walked through and a 0.8 m one is not.
TEST_F(NavigationTest, DoorwaysOfAMetrePass) {
    for (float door : {0.8f, 1.0f}) {
        SCOPED_TRACE(door);
        TearDown();
        SetUp();
        floor(40);
        block("Left", {-10 - door / 2, 1.5f, 0}, {20, 3, 0.4f});
        block("Right", {10 + door / 2, 1.5f, 0}, {20, 3, 0.4f});
        const float length = mesh().pathLength({0, 0, -5}, {0, 0, 5});
        if (door < 1)
            EXPECT_LT(length, 0);
        else
            EXPECT_NEAR(length, 10, 0.1f);
    }
}

// The crowd: walkers sent to one place go round the wall and keep apart there; one not asked
// to move in a frame stands; a new mesh brings a new crowd, which a walker joins when it next
// moves.
TEST_F(NavigationTest, TheCrowdWalksRoundWallsKeepsApartAndStandsWhenNotAsked) {
    scene();
    mesh();
    Navigation& nav = world_->service<Navigation>();
    GameObject* a = object("A", {-6, 0, 2});
    GameObject* b = object("B", {-6, 0, -2});
    EnemyMover ma, mb;
    const Vector3 goal{6, 0, 0};
    for (int i = 0; i < 60 * 12; ++i) {
        ma.walk(a->transform(), goal, 3.5f);
        mb.walk(b->transform(), goal, 3.5f);
        frames(1);
        for (GameObject* o : {a, b}) {
            const Vector3 p = o->transform().position();
            ASSERT_FALSE(std::fabs(p.x) < 0.5f && std::fabs(p.z) < 15)
                << "in the wall at " << p.x << ", " << p.z;
        }
    }
    EXPECT_LT(Vector3::Distance(flat(a->transform().position()), flat(goal)), 1.5f);
    EXPECT_LT(Vector3::Distance(flat(b->transform().position()), flat(goal)), 1.5f);
    EXPECT_GT(Vector3::Distance(a->transform().position(), b->transform().position()), 0.5f) << "apart";

    // Sent on, then no longer asked: it slows to a stand within a moment and stays.
    for (int i = 0; i < 30; ++i) {
        ma.walk(a->transform(), {6, 0, -10}, 3.5f);
        frames(1);
    }
    frames(30);
    const Vector3 stood = a->transform().position();
    frames(60);
    EXPECT_LT(Vector3::Distance(a->transform().position(), stood), 0.05f);
    EXPECT_FALSE(ma.moved());

    // Another mesh (a wall of the pen gone): the old crowd is gone, the walker joins anew.
    const int generation = nav.crowd()->generation();
    world_->destroyImmediate(world_->findByPath("Pen N"));
    nav.requestBuild();
    nav.waitForBuild();
    ASSERT_NE(nav.crowd()->generation(), generation);
    for (int i = 0; i < 60; ++i) {
        ma.walk(a->transform(), {6, 0, 6}, 3.5f);
        frames(1);
    }
    EXPECT_GT(Vector3::Distance(a->transform().position(), stood), 1);
}
