// The look by pixel probes and frame costs: a crate's shadow falls on the side away from the
// sun where the tier draws shadows, a wall in a material shows its picture's grain, and the
// tiers cost more from low to high.
#include "render/assets/material_assets.h"
#include "render/frame/null_renderer.h"
#include "render/graphics_device.h"
#include "render/quality.h"
#include "render/render.h"

#include "engine/engine.h"
#include "render_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

using namespace engine;

namespace {

// The tests build small scenes of boxes under one sun, then either draw them on the graphics card
// and read pixels back, or gather them with NullRenderer and compare costs. The quality tier is
// switched through RenderQuality's override between draws of the same scene, so a difference comes
// from the tier alone. TearDown clears that override and the texture folder, both of which are
// static and would reach later tests.
class LookTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setConsole(false);
        camera = world.createObject("Eye")->addComponent<Camera>();
        camera->setEnabled(false);
        sun = world.createObject("Sun");
        sun->addComponent<Light>();
    }
    void TearDown() override {
        RenderQuality::setOverride(std::nullopt);
        TextureAssets::setFolder({});
        Log::setConsole(true);
    }
    // The position is the box's centre: a crate 1 high stands on ground at y = 0 when placed at y
    // = 0.5. The renderer is returned so that a test can give it a material.
    MeshRenderer* box(Vector3 at, Vector3 size, Color c) {
        GameObject* o = world.createObject("Box");
        o->transform().setPosition(at);
        o->transform().setLocalScale(size);
        auto* r = o->addComponent<MeshRenderer>();
        r->color = c;
        return r;
    }
    // GTEST_SKIP only returns from the function it stands in, so this reports the reason and
    // leaves the skipping to each test.
    bool gl() {
        std::string why;
        if (GraphicsDevice::available(&why)) return true;
        std::printf("no OpenGL on this machine: %s\n", why.c_str());
        return false;
    }

    World world;
    Camera* camera = nullptr;
    GameObject* sun = nullptr;
};

// From 0 to 765; the channels are added as int, so the sum does not wrap at 255.
int brightness(Color32 c) {
    return c.r + c.g + c.b;
}

TEST_F(LookTest, ACratesShadowFallsAwayFromTheSunWhereTheTierDrawsShadows) {
    if (!gl()) GTEST_SKIP();
    auto target = std::make_shared<RenderTexture>(128, 96);
    camera->targetTexture = target;
    // Looking down at a crate on the ground from above its front; the sun low from the left
    // (travelling along +x), so the shadow lies to the crate's right.
    camera->transform().setPosition({0, 6, -6});
    camera->transform().setRotation(Quaternion::Euler(45, 0, 0));
    // A light shines along its forward axis. This one drops 0.6 for each metre it travels, so the
    // top of the crate, 1 m high with its side at x = 0.5, throws its shadow to about x = 2.17,
    // well past the probe at 1.3.
    sun->transform().setRotation(Quaternion::LookRotation(Vector3{1, -0.6f, 0}.normalized()));
    box({0, -0.05f, 0}, {30, 0.1f, 30}, Color{0.7f, 0.7f, 0.7f, 1});
    box({0, 0.5f, 0}, {1, 1, 1}, Color{0.6f, 0.4f, 0.2f, 1});
    // Ground 1.3 m left and right of the crate's middle (6.5 m a picture's half-width away), on the
    // row where it stands.
    auto probe = [&] {
        // Draws afresh on each call, so the result follows whichever tier is set at that moment.
        camera->Render();
        return std::pair{brightness(target->GetPixel32(51, 46)), brightness(target->GetPixel32(77, 46))};
    };
    RenderQuality::setOverride(QualityTier::Medium);
    const auto [litSide, shadowSide] = probe();
    EXPECT_LT(shadowSide + 90, litSide) << "the ground beyond the crate, away from the sun, is in shadow";
    RenderQuality::setOverride(QualityTier::Low);
    const auto [left, right] = probe();
    EXPECT_NEAR(left, right, 12) << "the low tier draws no shadows";
    // Left and right being equal could also mean that both are dark; matching the lit side from
    // the medium tier rules that out.
    EXPECT_NEAR(left, litSide, 12);
}

TEST_F(LookTest, AWallInAMaterialShowsItsPicturesGrain) {
    if (!gl()) GTEST_SKIP();
    // Material paths such as the one below are given relative to this folder.
    TextureAssets::setFolder(std::filesystem::path(VH_SOURCE_DIR) / "scenes");
    auto target = std::make_shared<RenderTexture>(96, 64);
    camera->targetTexture = target;
    sun->transform().setRotation(Quaternion::Euler(20, 20, 0));
    MeshRenderer* wall = box({0, 0, 4}, {8, 6, 0.3f}, Color{0.7f, 0.66f, 0.58f, 1});
    // The spread of brightness over a patch in the middle of the picture.
    auto grain = [&] {
        camera->Render();
        double sum = 0, squares = 0;
        int n = 0;
        for (int y = 22; y < 42; ++y)
            for (int x = 38; x < 58; ++x) {
                const double b = brightness(target->GetPixel32(x, y));
                sum += b;
                squares += b * b;
                ++n;
            }
        const double mean = sum / n;
        // Standard deviation, as the root of the mean square less the squared mean. If half the
        // pixels were 100 and half 130, the mean would be 115 and the result the root of 13450 −
        // 13225, which is 15 and enough to pass as grain.
        return std::sqrt(squares / n - mean * mean);
    };
    EXPECT_LT(grain(), 2) << "a plain wall is one colour";
    wall->setMaterialPath("materials/stone.json");
    // Stops here if the material did not load, since the grain checks would then only measure the
    // plain wall again.
    ASSERT_NE(wall->material(), nullptr);
    for (QualityTier tier : {QualityTier::Low, QualityTier::High}) {
        RenderQuality::setOverride(tier);
        EXPECT_GT(grain(), 12) << "stone at " << RenderQuality::name(tier);
    }
}

TEST_F(LookTest, TheTiersCostMoreFromLowToHigh) {
    // A long street of buildings leading away, the sun from the side: the farther its shadows
    // reach, the more buildings throw them.
    sun->transform().setRotation(Quaternion::Euler(40, 90, 0));
    box({0, -0.05f, 120}, {60, 0.1f, 260}, Color::white());
    // The buildings alternate sides, x = −6 for even i and 6 for odd, with z running from 5 to
    // 241, which stays on the ground that ends at 250.
    for (int i = 0; i < 60; ++i)
        box({(i % 2 ? 6.0f : -6.0f), 3, 5.0f + static_cast<float>(i) * 4}, {4, 6, 3}, Color::white());
    // Costs come from the frame list alone, so this test needs no graphics card and has no skip.
    NullRenderer null;
    std::vector<FrameList::Cost> costs;
    for (QualityTier tier : {QualityTier::Low, QualityTier::Medium, QualityTier::High}) {
        null.options = FrameOptions::of(RenderQuality::levelOf(tier));
        null.draw(*camera, 1280, 720);
        // Kept by value, because the next draw replaces the last frame.
        costs.push_back(null.lastFrame().cost());
        const QualityLevel q = RenderQuality::levelOf(tier);
        EXPECT_EQ(null.lastFrame().shadow.enabled, q.shadows) << RenderQuality::name(tier);
    }
    EXPECT_LT(costs[0].triangles, costs[1].triangles) << "medium adds the shadow pass";
    EXPECT_LT(costs[1].triangles, costs[2].triangles) << "high's shadows reach farther";
    // Copies of one mesh can share a draw, so the number of draws need not grow along with the
    // triangles.
    EXPECT_LE(costs[0].drawCalls, costs[1].drawCalls);
    // And what each tier spends besides.
    const QualityLevel low = RenderQuality::levelOf(QualityTier::Low),
                       medium = RenderQuality::levelOf(QualityTier::Medium),
                       high = RenderQuality::levelOf(QualityTier::High);
    EXPECT_LT(low.textureSide, medium.textureSide);
    EXPECT_LT(medium.textureSide, high.textureSide);
    EXPECT_LT(low.particles, medium.particles);
    EXPECT_LT(medium.particles, high.particles);
    EXPECT_LT(low.renderScale, medium.renderScale);
    EXPECT_LE(medium.renderScale, high.renderScale);
    // Low is left out of this comparison because it draws no shadows.
    EXPECT_LT(medium.shadowSize, high.shadowSize);
}

TEST_F(LookTest, TheFirstStartMeasurementLogsNoErrorAndPicksATier) {
    if (!gl()) GTEST_SKIP();
    // SetUp does not empty the log, so lines from earlier tests would otherwise be counted against
    // the measurement.
    Log::clear();
    const QualityTier tier = RenderQuality::measure(320, 180);
    for (const LogLine& line : Log::lines())
        EXPECT_NE(line.level, LogLevel::Error) << "a player would see it on the first start: " << line.text;
    // parse gives nothing for a name it does not know, so this checks that the measured tier has a
    // name the settings can hold.
    EXPECT_TRUE(RenderQuality::parse(RenderQuality::name(tier)));
}

// Runs without the fixture, so it sets up its own scratch settings and puts the override, data
// path and console back itself.
TEST(RenderQualitySetting, IsReadFromTheSettingsAndAnOverrideWinsUnsaved) {
    rendertest::ScratchDir scratch;
    Log::setConsole(false);
    Application::setPersistentDataPath(scratch.path());
    SettingsStore::reload();
    // Nothing chosen is kept apart from the tier in use: chosen is empty here while current
    // already answers medium.
    EXPECT_FALSE(RenderQuality::chosen());
    EXPECT_EQ(RenderQuality::current(), QualityTier::Medium) << "unset: medium";
    RenderQuality::store(QualityTier::High);
    EXPECT_EQ(SettingsStore::GetString("graphics.quality"), "high");
    EXPECT_EQ(RenderQuality::current(), QualityTier::High);
    RenderQuality::setOverride(QualityTier::Low);
    EXPECT_EQ(RenderQuality::current(), QualityTier::Low);
    EXPECT_EQ(SettingsStore::GetString("graphics.quality"), "high") << "an override is not saved";
    // The override has to go first, or current would keep answering low and the unknown value
    // below would not be tried.
    RenderQuality::setOverride(std::nullopt);
    SettingsStore::SetString("graphics.quality", "ultra");
    EXPECT_EQ(RenderQuality::current(), QualityTier::Medium) << "a value it does not know draws at medium";
    for (const char* name : {"low", "medium", "high"})
        EXPECT_STREQ(RenderQuality::name(*RenderQuality::parse(name)), name);
    // Names are matched with their case, so only the lower-case spelling is accepted.
    EXPECT_FALSE(RenderQuality::parse("Low"));
    SettingsStore::reload();
    Application::setPersistentDataPath({});
    Log::setConsole(true);
}

} // namespace
