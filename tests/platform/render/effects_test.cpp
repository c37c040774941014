// Effects: particles and decals live out their lives, the tier caps how many particles there
// are, blood mist follows its setting, and on the graphics card a flash lights its spot and a
// bullet hole darkens the wall it is on (pixel probes).
#include "render/effects/effects.h"
#include "render/frame/null_renderer.h"
#include "render/graphics_device.h"
#include "render/quality.h"
#include "render/render.h"

#include "engine/core/settings_store.h"
#include "engine/engine.h"
#include "render_test_support.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// The tests spawn effects through Effects::current(), move time on by hand with step, and then
// count the live particles and decals or draw them with the fixture's camera. The camera is
// disabled and drawn only on request, so a test decides which moment each picture shows.
class EffectsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setConsole(false);
        Application::setPersistentDataPath(scratch.path());
        // The data path must be set before this, so that the settings are read from the empty
        // scratch folder.
        SettingsStore::reload();
        camera = world.createObject("Eye")->addComponent<Camera>();
        camera->setEnabled(false);
        effects = Effects::current();
    }
    void TearDown() override {
        // The tier override is static, so a test that sets it would otherwise change the tier of
        // later ones.
        RenderQuality::setOverride(std::nullopt);
        SettingsStore::reload();
        Log::setConsole(true);
    }

    rendertest::ScratchDir scratch;
    World world;
    Camera* camera = nullptr;
    Effects* effects = nullptr;
};

TEST_F(EffectsTest, ParticlesAndDecalsLiveOutTheirLivesAndTheTierCapsTheParticles) {
    ASSERT_NE(effects, nullptr);
    effects->impact({0, 0, 5}, {0, 0, -1}, ImpactKind::Sparks);
    effects->bulletHole({0, 0, 5}, {0, 0, -1});
    const size_t sparks = effects->particles().size();
    EXPECT_GT(sparks, 8u) << "sparks and their dust";
    effects->step(0.3f);
    EXPECT_LT(effects->particles().size(), sparks) << "the sparks burn out first";
    // 2.3 seconds have passed by now, which outlasts sparks and dust alike.
    effects->step(2);
    EXPECT_TRUE(effects->particles().empty());
    ASSERT_EQ(effects->decals().size(), 1u) << "the hole stays";
    effects->step(20);
    EXPECT_TRUE(effects->decals().empty()) << "and fades in the end";

    RenderQuality::setOverride(QualityTier::Low);
    for (int i = 0; i < 100; ++i) effects->smoke({0, 0, 5}, 4);
    // Equality checks both sides: the hundred calls ask for at least the cap, and none goes past
    // it.
    EXPECT_EQ(effects->particles().size(),
              static_cast<size_t>(RenderQuality::levelOf(QualityTier::Low).particles));
    // Ten more holes than the limit, all on one spot: the count still reaches maxDecals, so holes
    // in the same place are not merged.
    for (size_t i = 0; i < Effects::maxDecals + 10; ++i) effects->bulletHole({0, 0, 5}, {0, 0, -1});
    EXPECT_EQ(effects->decals().size(), Effects::maxDecals);
}

TEST_F(EffectsTest, BloodMistFollowsItsSetting) {
    effects->bloodMist({0, 1, 5}, {0, 0, -1});
    EXPECT_FALSE(effects->particles().empty());
    // Lets the first mist die out; otherwise its particles would still be there when the list is
    // expected to be empty.
    effects->step(5);
    // The same Effects object must notice the change at its next call, as nothing is reloaded or
    // rebuilt in between.
    SettingsStore::SetInt(Effects::bloodSettingKey, 0);
    effects->bloodMist({0, 1, 5}, {0, 0, -1});
    EXPECT_TRUE(effects->particles().empty());
}

TEST_F(EffectsTest, TheViewDrawsWhatItSeesInTheEffectsPass) {
    effects->muzzleFlash({0, 0, 3}, {0, 0, 1});
    effects->smoke({0, 0, -5}); // behind the camera
    effects->bulletHole({0.5f, 0, 6}, {0, 0, -1});
    NullRenderer null;
    const FrameList& list = null.draw(*camera, 96, 64);
    EXPECT_EQ(list.decals.size(), 1u);
    EXPECT_FALSE(list.glow.empty());
    for (const EffectQuad& q : list.particles) EXPECT_GT(q.position.z, 0) << "the smoke behind is left out";
    int effectDraws = 0;
    for (const DrawCommand& c : list.commands)
        if (c.pass == Pass::Effects) {
            ++effectDraws;
            // Effects must not write depth, or a see-through quad would hide what is drawn behind
            // it later.
            EXPECT_FALSE(c.state.depthWrite);
        }
    // Decals and glow take one draw each; ordinary particles add a third only if any are in view.
    EXPECT_EQ(effectDraws, list.particles.empty() ? 2 : 3);
}

TEST_F(EffectsTest, AFlashLightsItsSpotAndAHoleDarkensTheWall) {
    std::string why;
    if (!GraphicsDevice::available(&why)) GTEST_SKIP() << "no OpenGL on this machine: " << why;
    auto target = std::make_shared<RenderTexture>(96, 64);
    camera->targetTexture = target;
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = Color{0.1f, 0.1f, 0.1f, 1};
    GameObject* sun = world.createObject("Sun");
    sun->transform().setRotation(Quaternion::Euler(0, 0, 0)); // from behind the camera
    sun->addComponent<Light>();
    GameObject* wall = world.createObject("Wall");
    wall->transform().setPosition({0, 0, 8});
    wall->transform().setLocalScale({10, 10, 0.2f});
    wall->addComponent<MeshRenderer>()->color = Color{0.25f, 0.25f, 0.25f, 1};
    // A hole a metre across on the wall's face 1 m left of the centre (column 41 at 7.9 m), a
    // glowing particle half a metre across 1 m right of it at 4 m (column 62).
    Decal hole;
    // The wall is 0.2 thick around z = 8, so its near face is at 7.9 and the hole sits 0.01 in
    // front of it.
    hole.position = {-1, 0, 7.89f};
    hole.normal = {0, 0, -1};
    hole.size = 1;
    effects->addDecal(hole);
    Particle flash;
    flash.position = {1, 0, 4};
    flash.size = 0.5f;
    flash.color = Color{1, 0.7f, 0.3f, 1};
    flash.life = 0.05f;
    flash.blend = BlendMode::Additive;
    effects->emit(flash);
    // Far shorter than the flash's life of 0.05 s, so the first picture still has it; the 0.2 s
    // step further down ends it.
    effects->step(1e-4f);
    camera->Render();
    const Color32 holed = target->GetPixel32(41, 32), lit = target->GetPixel32(62, 32);
    effects->step(0.2f);
    camera->Render();
    // A metre on the wall is about 7 columns, so column 24 is some 3.4 m left of the centre: still
    // on the wall, which reaches 5 m, and clear of the hole. Column 62 is the flash's own pixel,
    // now without it.
    const Color32 wallLeft = target->GetPixel32(24, 32), wallRight = target->GetPixel32(62, 32);
    EXPECT_LT(holed.r + 40, wallLeft.r) << "the hole is darker than the wall";
    EXPECT_GT(lit.r, wallRight.r + 30) << "the flash is brighter than the wall behind";
    EXPECT_GT(lit.r, lit.b + 30) << "and warm";
    EXPECT_EQ(effects->decals().size(), 1u)
        << "the flash was gone within a fifth of a second; the hole stays";
}

} // namespace
