/*
 * Builds terrain from inline height lists and from PNG files, then checks the surface with rays
 * cast down, with falling crates and with the errors logged. Heights are fractions of size.y;
 * columns run along x and rows along z, with row 0 at the object's own position. An object is kept
 * inactive while its fields are set, because activating it is what loads the heights. Later
 * changes are taken up at a physics step, so those tests step before they look again.
 */
#include "physics_fixture.h"
#include "support/unreadable_files.h"

#include <filesystem>
#include <fstream>
#include <limits>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wpedantic"
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

using namespace physics_test;

namespace {

class TerrainTest : public PhysicsTest {
protected:
    void SetUp() override {
        // The base goes first: it creates the world that the helpers put objects into.
        PhysicsTest::SetUp();
        // The test's name is part of the path, so two tests of this fixture never share a folder
        // within a run.
        folder_ = std::filesystem::temp_directory_path() /
                  ("vh_terrain_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder_ / "maps");
        TerrainCollider::setScenesFolder(folder_);
    }
    void TearDown() override {
        // The scenes folder is static and would outlast this fixture, so it is reset before the
        // directory it names is deleted.
        TerrainCollider::setScenesFolder({});
        // remove_all deletes symbolic links themselves and does not follow them, so the links the
        // tests create cannot lead it out of the folder.
        std::filesystem::remove_all(folder_);
        PhysicsTest::TearDown();
    }

    // The picture counterpart of the terrain() helper. Size and file name must both be set before
    // setActive(true), which triggers the load; on return loaded() already tells whether it
    // worked.
    TerrainCollider* fromPicture(const std::string& name, Vector3 position, Vector3 size,
                                 const std::string& file) {
        GameObject* o = object(name, position);
        o->setActive(false);
        auto* t = o->addComponent<TerrainCollider>();
        t->size = size;
        t->heightmap = file;
        o->setActive(true);
        return t;
    }

    // A height straight below (x, z), from 100 m above.
    float heightBelow(float x, float z) {
        RaycastHit hit;
        // An ASSERT cannot be used in a function that returns a value, so a miss is recorded with
        // its x and z and the function carries on. The ray covers heights from 100 down to -100.
        EXPECT_TRUE(Physics::Raycast({x, 100, z}, Vector3::down(), 200, Layers::AllLayers, hit))
            << x << ", " << z;
        // The hit's own y is passed as the expected one, so only x and z are really compared.
        EXPECT_TRUE(near(hit.point, {x, hit.point.y, z}, 1e-3f));
        EXPECT_NEAR(hit.distance, 100 - hit.point.y, 1e-3f);
        return hit.point.y;
    }

    std::filesystem::path folder_;
};

} // namespace

TEST_F(TerrainTest, ARayOntoAnInlineGridReturnsTheStoredHeights) {
    // 4 x 4 samples over 30 x 30 m, 50 m of height scale, the corner at (100, 5, -20).
    std::vector<float> heights(16);
    // Gives 0, 0.7, 0.3, 1.0, 0.6 and so on, all from 0 to 1. Mirrored samples differ, such as
    // index 1 (0.7) and index 4 (0.6), so mixing up rows and columns would be noticed.
    for (int i = 0; i < 16; ++i) heights[static_cast<size_t>(i)] = static_cast<float>((i * 7) % 11) / 10.0f;
    TerrainCollider* t = terrain("Ground", {100, 5, -20}, {30, 50, 30}, heights);
    ASSERT_TRUE(t->loaded());
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column) {
            // Four samples over 30 m lie 10 m apart. Column 1 of row 0 holds 0.7, so at x = 110, z
            // = -20 the ground is at 5 + 0.7 * 50 = 40.
            const float expected = 5 + heights[static_cast<size_t>(row * 4 + column)] * 50;
            EXPECT_NEAR(heightBelow(100 + 10.0f * column, -20 + 10.0f * row), expected, 1e-3f)
                << "sample " << column << ", " << row;
            // sampleHeight leaves out the object's own position, hence the 5 taken off again.
            EXPECT_NEAR(t->sampleHeight(column, row), expected - 5, 1e-4f);
        }
    // Between samples the surface lies between them; outside it there is nothing.
    const float mid = heightBelow(105, -15);
    // The four samples around this point are 0, 0.7, 0.6 and 0.2, so the lowest the surface can be
    // is 5.
    EXPECT_GE(mid, 5 + 50 * 0.0f);
    EXPECT_FALSE(Physics::Raycast({99, 100, -15}, Vector3::down(), 200));
}

TEST_F(TerrainTest, APictureGivesHeightsWithItsBottomRowFirst) {
    // 3 x 2 pixels; the picture's top row is the far edge (row 1).
    const unsigned char pixels[] = {255, 0,   51, // top: row 1
                                    0,   102, 204};
    // One byte per pixel and three per row. A byte counts as its share of 255, so with size.y = 10
    // the values 102, 204 and 51 become 4, 8 and 2 m.
    ASSERT_TRUE(stbi_write_png((folder_ / "maps" / "island.png").string().c_str(), 3, 2, 1, pixels, 3));
    TerrainCollider* t = fromPicture("Island", {0, 0, 0}, {20, 10, 40}, "maps/island.png");
    ASSERT_TRUE(t->loaded());
    EXPECT_EQ(t->columns(), 3);
    EXPECT_EQ(t->rows(), 2);
    EXPECT_NEAR(heightBelow(0, 0), 0, 1e-3f);
    EXPECT_NEAR(heightBelow(10, 0), 4, 1e-3f);
    EXPECT_NEAR(heightBelow(20, 0), 8, 1e-3f);
    EXPECT_NEAR(heightBelow(0, 40), 10, 1e-3f);
    EXPECT_NEAR(heightBelow(20, 40), 2, 1e-3f);
}

TEST_F(TerrainTest, BadHeightsAreReportedWithTheObjectAndCollideWithNothing) {
    std::ofstream(folder_ / "maps" / "broken.png") << "not a picture";
    // A link to a picture outside the scenes folder is refused; one that stays inside is followed.
    const unsigned char flat[] = {0, 0, 0, 0};
    // Appending to the folder's path names a sibling, not a child, so TearDown does not remove
    // this file and the test does so itself.
    const std::filesystem::path outside = folder_.string() + "-outside.png";
    ASSERT_TRUE(stbi_write_png(outside.string().c_str(), 2, 2, 1, flat, 2));
    std::filesystem::create_symlink(outside, folder_ / "maps" / "linked.png");
    struct Case {
        std::string heightmap;
        std::vector<float> heights;
        int resolution;
        std::string message;
    };
    // With resolution 0 the list's length must itself be a square number, which 3 is not. With
    // resolution 3 it must be 3 * 3 = 9, so four heights are refused.
    std::vector<Case> cases = {
        {"maps/missing.png", {}, 0, "height map \"maps/missing.png\" cannot be read: no such file"},
        {"maps/broken.png", {}, 0, "height map \"maps/broken.png\" is not a readable PNG"},
        {"../outside.png", {}, 0, "must be relative to the scenes folder and stay inside it"},
        {"maps/linked.png",
         {},
         0,
         "\"maps/linked.png\" cannot be read: it leads out of the folder through a link"},
        {"", {0, 0.5f, 1}, 0, "3 heights do not make a square grid"},
        {"", {0, 0, 0, 0}, 3, "resolution 3 needs 9 heights, the list has 4"},
        {"", {0, 2, 0, 0}, 2, "heights[1] is 2.000000; heights are fractions of size.y, from 0 to 1"},
        {"", {}, 0, "no heights"},
        {"maps/missing.png", {0, 0, 0, 0}, 2, "give either \"heightmap\" or \"heights\", not both"},
    };
    const std::vector<test_support::UnreadableKind> unreadable = test_support::unreadableKinds();
    for (size_t i = 0; i < unreadable.size(); ++i) {
        const std::string name = "maps/odd" + std::to_string(i) + ".png";
        unreadable[i].make(folder_ / name);
        // Each kind of unreadable file brings its own reason, which must appear in the logged
        // message after the common beginning.
        cases.push_back({name, {}, 0, "height map \"" + name + "\" cannot be read: " + unreadable[i].reason});
    }
    for (const Case& c : cases) {
        // Cleared for each case, so that finding exactly one line below means this object reported
        // its problem once.
        Log::clear();
        GameObject* o = object("Ground", {0, 0, 0});
        o->setActive(false);
        auto* t = o->addComponent<TerrainCollider>();
        t->heightmap = c.heightmap;
        t->heights = c.heights;
        t->resolution = c.resolution;
        t->size = {10, 10, 10};
        o->setActive(true);
        EXPECT_FALSE(t->loaded());
        // An ASSERT, because the checks below index the first line.
        ASSERT_EQ(Log::lines().size(), 1u) << c.message;
        EXPECT_EQ(Log::lines()[0].level, LogLevel::Error);
        EXPECT_NE(Log::lines()[0].text.find("TerrainCollider on Ground: "), std::string::npos);
        EXPECT_NE(Log::lines()[0].text.find(c.message), std::string::npos) << Log::lines()[0].text;
        EXPECT_FALSE(Physics::Raycast({5, 100, 5}, Vector3::down(), 200));
        // The next case uses the same name and place, so this object has to be gone before it
        // starts.
        world_->destroyImmediate(o);
    }
    std::filesystem::remove(outside);

    // A link within the folder, and a scenes folder that is itself a link, are followed.
    ASSERT_TRUE(stbi_write_png((folder_ / "maps" / "real.png").string().c_str(), 2, 2, 1, flat, 2));
    // The relative target is resolved from the link's own directory, so it means maps/real.png.
    std::filesystem::create_symlink("real.png", folder_ / "maps" / "alias.png");
    const std::filesystem::path linkedFolder = folder_.string() + "-link";
    std::filesystem::create_directory_symlink(folder_, linkedFolder);
    TerrainCollider::setScenesFolder(linkedFolder);
    EXPECT_TRUE(fromPicture("Alias", {0, 0, 0}, {10, 10, 10}, "maps/alias.png")->loaded())
        << Log::lines().back().text;
    // This removes only the link; the real folder is left for TearDown.
    std::filesystem::remove(linkedFolder);
}

// A size that is not positive and finite is refused with one error, and the terrain is not
// loaded: nothing that trusts a loaded terrain (navigation, pictures) sees it. A size set later is
// refused, or taken up, at the next step.
TEST_F(TerrainTest, ASizeNotPositiveAndFiniteLeavesNoTerrain) {
    const float inf = std::numeric_limits<float>::infinity();
    // Covers zero, negative, infinite and NaN, with the last two in y and z so that more than x is
    // examined. NaN needs its own case because every ordered comparison with it is false.
    const Vector3 sizes[] = {{0, 10, 10},
                             {-1e9f, -1e9f, -1e9f},
                             {-2147483648.0f, 10, 10},
                             {10, inf, 10},
                             {10, 10, std::numeric_limits<float>::quiet_NaN()}};
    for (const Vector3 size : sizes) {
        Log::clear();
        TerrainCollider* t = terrain("Ground", {0, 0, 0}, size, {0, 0, 0, 0});
        // Two steps and still one log line expected: the refusal must not be repeated at each
        // step.
        steps(2);
        EXPECT_FALSE(t->loaded()) << size.x << ", " << size.y << ", " << size.z;
        EXPECT_FALSE(Physics::Raycast({0.5f, 100, 0.5f}, Vector3::down(), 200));
        ASSERT_EQ(Log::lines().size(), 1u);
        EXPECT_EQ(Log::lines()[0].level, LogLevel::Error);
        EXPECT_NE(Log::lines()[0].text.find("TerrainCollider on Ground: size ("), std::string::npos);
        EXPECT_NE(Log::lines()[0].text.find(") must be positive and finite in x, y and z"), std::string::npos)
            << Log::lines()[0].text;
        world_->destroyImmediate(t->gameObject());
    }

    TerrainCollider* t = terrain("Ground", {0, 0, 0}, {10, 10, 10}, {0.5f, 0.5f, 0.5f, 0.5f});
    // Changed on a loaded terrain without calling Refresh; the step alone must notice it and drop
    // the old surface.
    t->size = {-10, 10, 10};
    steps(1);
    EXPECT_FALSE(t->loaded());
    EXPECT_FALSE(Physics::Raycast({5, 100, 5}, Vector3::down(), 200));
    t->size = {10, 20, 10};
    steps(1);
    ASSERT_TRUE(t->loaded());
    // The unchanged heights of 0.5 are scaled by the new size.y of 20, which gives 10 instead of
    // the earlier 5.
    EXPECT_NEAR(heightBelow(5, 5), 10, 1e-3f);
}

TEST_F(TerrainTest, FixedHeightsAreTakenUpAtTheNextStep) {
    TerrainCollider* t = terrain("Ground", {0, 0, 0}, {10, 10, 10}, {0, 0, 0, 0});
    EXPECT_NEAR(heightBelow(5, 5), 0, 1e-3f);
    t->heights = {0.5f, 0.5f, 0.5f, 0.5f};
    // Unlike a new size, the new heights are announced with Refresh here, and the step after it
    // makes them count.
    t->Refresh();
    steps(1);
    EXPECT_NEAR(heightBelow(5, 5), 5, 1e-3f);
}

TEST_F(TerrainTest, BoxesComeToRestOnAHeightField) {
    // Flat at 2 m on the left half, rising 0.3 m per 2 m cell on the right half.
    std::vector<float> heights(21 * 21, 0.2f);
    // Twenty-one samples over 40 m make 2 m cells, so column 10 is at x = 20, where the slope
    // begins. Column 11 holds 0.23, which is 2.3 m.
    for (int z = 0; z < 21; ++z)
        for (int x = 11; x < 21; ++x)
            heights[static_cast<size_t>(z * 21 + x)] = 0.2f + 0.03f * static_cast<float>(x - 10);
    terrain("Ground", {0, 0, 0}, {40, 10, 40}, heights);
    struct Case {
        Vector3 position, euler, size;
        float restingY; // centre height once at rest on the flat part; 0 on the slope
    };
    // A resting centre is the 2 m ground plus half the crate's height: 2 + 0.5, 2 + 0.25 and 2 +
    // 0.1. The starting places are far enough apart for the crates to land separately.
    const Case cases[] = {
        {{5, 4, 5}, {0, 0, 0}, {1, 1, 1}, 2.5f},
        {{8, 6, 15}, {30, 20, 45}, {1, 0.5f, 2}, 2.25f}, // lands tumbling, settles on its broad side
        {{3, 3, 30}, {0, 0, 0}, {4, 0.2f, 4}, 2.1f},     // a thin plate over several cells
        {{30, 8, 20}, {0, 0, 0}, {1, 1, 1}, 0},          // on the slope
    };
    std::vector<Rigidbody*> bodies;
    for (const Case& c : cases) {
        Rigidbody* rb = body("Crate", c.position, true);
        rb->transform().setEulerAngles(c.euler);
        box(rb->gameObject(), c.size);
        // Their own layer lets the ray further down leave the crates out and find only the ground.
        rb->gameObject()->setLayer(8);
        bodies.push_back(rb);
    }
    // At 0.02 s a step this is 6 s of falling and settling.
    steps(300);
    // Bodies were added in the order of the cases, so one index serves both.
    for (size_t i = 0; i < bodies.size(); ++i) {
        const Vector3 p = bodies[i]->transform().position();
        EXPECT_LT(bodies[i]->velocity().magnitude(), 0.01f) << "crate " << i;
        if (cases[i].restingY > 0) {
            EXPECT_NEAR(p.y, cases[i].restingY, 0.01f) << "crate " << i;
        } else {
            RaycastHit ground;
            // Cast where the crate ended up, so the check does not depend on how far it slid.
            ASSERT_TRUE(Physics::Raycast({p.x, 100, p.z}, Vector3::down(), 200, ~(1u << 8), ground));
            EXPECT_GT(p.y, ground.point.y) << "crate " << i;
            // The slope rises 0.15 per metre, so a unit crate lying flat on it has its centre
            // about 0.506 above the ground straight below, well inside the limit.
            EXPECT_LT(p.y, ground.point.y + 0.8f) << "crate " << i;
        }
    }
}
