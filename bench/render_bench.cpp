// Drawing: the main menu's canvas at 1280 x 720 (goal 4 ms), one cockpit display's canvas into
// its 256 x 256 surface on demand (goal 0.5 ms), and at 1280 x 720 on the machine's OpenGL
// (software on a machine without a graphics card) a map-sized 3-D frame and what the screen
// shows in each map's busiest level at each quality tier (goals on two drawing threads: low
// 10 ms, medium 16.7 ms, high 33 ms) with its draw calls and triangles, the shadow pass alone,
// and the drawing's side of 20 skinned soldiers.
#include "ads/ad_simulator.h"
#include "busiest_level.h"
#include "engine/engine.h"
#include "physics/physics.h"
#include "process_time.h"
#include "render/frame/frame_list.h"
#include "render/frame/null_renderer.h"
#include "render/gl/gl_renderer.h"
#include "render/graphics_device.h"
#include "render/quality.h"
#include "render/render.h"
#include "scratch_data.h"
#include "shell/deployment/deployment_config.h"
#include "storage/data_centre.h"
#include "ui/drawing/canvas_drawing.h"
#include "ui/ui.h"
#include "ui/widgets/button.h"
#include "ui/widgets/text.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>

namespace {
namespace fs = std::filesystem;

void BM_MainMenuCanvas1280x720(benchmark::State& state) {
    bench::ScratchData data("render");
    Vornhollow::DataCentre::resetForTests();
    Vornhollow::DeploymentConfig::setPath(fs::path(VH_SOURCE_DIR) / "config" / "deployment.json");
    {
        engine::World world;
        engine::SceneManager::setSceneDirectory(fs::path(VH_SOURCE_DIR) / "scenes");
        if (bench::loadScene(state, "MainMenu")) {
            world.runFrame();
            engine::RenderTexture screen(1280, 720);
            for (auto _ : state) engine::drawScreen(screen);
            if (screen.GetPixel32(640, 360).a != 255) state.SkipWithError("nothing was drawn");
        }
    }
    ads::AdSimulator::reset();
    Vornhollow::DataCentre::resetForTests();
}
BENCHMARK(BM_MainMenuCanvas1280x720)->Unit(benchmark::kMillisecond);

// An attitude display: a sky-and-ground ball turned by the roll, a pitch ladder, a heading tape,
// a filled arc and six read-outs, drawn by its camera on demand as the display framework does.
void BM_DisplayCanvas256(benchmark::State& state) {
    engine::World world;
    auto* camera = world.createObject("DisplayCamera")->addComponent<engine::Camera>();
    camera->clearFlags = engine::CameraClearFlags::SolidColor;
    camera->backgroundColor = engine::Color::black();
    camera->targetTexture = std::make_shared<engine::RenderTexture>(256, 256);
    camera->setEnabled(false);
    engine::GameObject* root = world.createObject("Display");
    auto* canvas = root->addComponent<engine::Canvas>();
    canvas->renderMode = engine::RenderMode::ScreenSpaceCamera;
    canvas->worldCamera = engine::Ref<engine::Camera>(camera);
    canvas->referenceResolution = {256, 256};
    canvas->fitToPicture();
    auto widget = [&](const char* name, engine::Vector2 at, engine::Vector2 size,
                      engine::GameObject* parent) {
        engine::GameObject* o = world.createObject(name, parent);
        engine::RectTransform& r = engine::RectTransform::of(*o);
        r.setSizeDelta(size);
        r.setAnchoredPosition(at);
        return o;
    };
    engine::GameObject* ball = widget("Ball", {0, 0}, {360, 360}, root);
    ball->addComponent<engine::Image>()->color = engine::Color{0.2f, 0.45f, 0.85f, 1};
    widget("Ground", {0, -90}, {360, 180}, ball)->addComponent<engine::Image>()->color =
        engine::Color{0.45f, 0.3f, 0.15f, 1};
    for (int i = -3; i <= 3; ++i)
        widget("Rung", {0, static_cast<float>(i) * 24}, {i % 2 ? 40.0f : 80.0f, 2}, ball)
            ->addComponent<engine::Image>();
    auto* arc = widget("Arc", {0, 0}, {200, 200}, root)->addComponent<engine::Image>();
    arc->imageType = engine::Image::Type::Filled;
    arc->fillMethod = engine::Image::FillMethod::Radial360;
    arc->color = engine::Color{1, 1, 1, 0.6f};
    engine::Text* readouts[6];
    for (int i = 0; i < 6; ++i) {
        engine::GameObject* o = widget(
            "Readout", {i < 3 ? -96.0f : 96.0f, 100.0f - 40.0f * static_cast<float>(i % 3)}, {60, 24}, root);
        o->addComponent<engine::Image>()->color = engine::Color{0, 0, 0, 0.7f};
        readouts[i] = widget("Value", {0, 0}, {60, 24}, o)->addComponent<engine::Text>();
        readouts[i]->fontSize = 16;
        readouts[i]->alignment = engine::TextAnchor::MiddleCenter;
        readouts[i]->font = "DejaVu Sans Mono";
    }
    int frame = 0;
    for (auto _ : state) {
        const float t = static_cast<float>(frame++) * 0.016f;
        ball->transform().setLocalEulerAngles({0, 0, 20 * std::sin(t)});
        arc->setFillAmount(0.5f + 0.5f * std::sin(t * 0.7f));
        for (int i = 0; i < 6; ++i) readouts[i]->text = std::to_string((frame * (i + 3)) % 1000);
        camera->setEnabled(true);
        camera->Render();
        camera->setEnabled(false);
    }
    benchmark::DoNotOptimize(camera->targetTexture->pixelsIfAny());
}
BENCHMARK(BM_DisplayCanvas256)->Unit(benchmark::kMicrosecond);

// A map of the size the game's bases have: a 257 x 257 terrain, 160 buildings and walls, 40
// characters of two capsules and a sphere, a sun and fog, seen from a player's eyes.
void BM_MapFrame1280x720(benchmark::State& state) {
    std::string why;
    if (!engine::GraphicsDevice::available(&why)) {
        state.SkipWithError(("no OpenGL: " + why).c_str());
        return;
    }
    engine::World world;
    engine::GameObject* ground = world.createObject("Ground");
    ground->transform().setPosition({-200, 0, -200});
    auto* collider = ground->addComponent<engine::TerrainCollider>();
    collider->resolution = 257;
    collider->heights.resize(257 * 257);
    for (int j = 0; j < 257; ++j)
        for (int i = 0; i < 257; ++i)
            collider->heights[static_cast<size_t>(j * 257 + i)] =
                0.05f +
                0.05f * std::sin(static_cast<float>(i) * 0.07f) * std::cos(static_cast<float>(j) * 0.05f);
    collider->size = {400, 40, 400};
    collider->Refresh();
    ground->addComponent<engine::TerrainRenderer>();
    auto mesh = [&](engine::PrimitiveMesh kind, engine::Vector3 at, engine::Vector3 scale,
                    engine::Color color) {
        engine::GameObject* o = world.createObject("Mesh");
        o->transform().setPosition(at);
        o->transform().setLocalScale(scale);
        auto* r = o->addComponent<engine::MeshRenderer>();
        r->mesh = kind;
        r->color = color;
    };
    for (int i = 0; i < 160; ++i) {
        const float x = static_cast<float>((i * 37) % 160) - 80, z = static_cast<float>((i * 53) % 160) - 40;
        mesh(engine::PrimitiveMesh::Cube, {x, 4, z}, {6, 8 + static_cast<float>(i % 5) * 2, 6},
             engine::Color{0.6f, 0.55f, 0.5f, 1});
    }
    for (int i = 0; i < 40; ++i) {
        const float x = static_cast<float>((i * 17) % 60) - 30, z = static_cast<float>((i * 29) % 80) + 5;
        mesh(engine::PrimitiveMesh::Capsule, {x, 3, z}, {0.6f, 0.9f, 0.6f},
             engine::Color{0.3f, 0.35f, 0.25f, 1});
        mesh(engine::PrimitiveMesh::Sphere, {x, 4.2f, z}, {0.4f, 0.4f, 0.4f},
             engine::Color{0.8f, 0.65f, 0.5f, 1});
    }
    world.createObject("Sun")->addComponent<engine::Light>()->transform().setRotation(
        engine::Quaternion::Euler(50, -30, 0));
    auto* look = world.createObject("Look")->addComponent<engine::RenderSettings>();
    look->fog = true;
    look->fogStartDistance = 60;
    look->fogEndDistance = 300;
    engine::GameObject* eye = world.createObject("Eye");
    eye->transform().setPosition({0, 5, -20});
    auto* camera = eye->addComponent<engine::Camera>();
    camera->targetTexture = std::make_shared<engine::RenderTexture>(1280, 720);
    camera->Render(); // uploads the meshes once, as a scene's first frame does
    int frame = 0;
    const double before = bench::processMilliseconds();
    for (auto _ : state) {
        eye->transform().setRotation(
            engine::Quaternion::Euler(5, std::sin(static_cast<float>(frame++) * 0.01f) * 30, 0));
        camera->Render();
    }
    state.counters["cpu_ms_all_threads"] =
        (bench::processMilliseconds() - before) / static_cast<double>(state.iterations());
    state.SetLabel(engine::GraphicsDevice::description());
}
BENCHMARK(BM_MapFrame1280x720)->Unit(benchmark::kMillisecond);

// The picture of a map's tenth level in the fight (bench/busiest_level.h), drawn as `vornhollow
// shot` draws it: the main camera's view, then the HUD's canvases. The world is not stepped:
// only the drawing is measured.
// Runs `measure(tier)` in map state.range(0)'s busiest fight (the world current) at the tier
// state.range(1), on a data folder of its own.
template <class Measure> void inBusiestFight(benchmark::State& state, const char* folder, Measure measure) {
    std::string why;
    if (!engine::GraphicsDevice::available(&why)) {
        state.SkipWithError(("no OpenGL: " + why).c_str());
        return;
    }
    bench::ScratchData data(folder);
    ads::AdSimulator::reset();
    engine::Application::setHeadless(true);
    Vornhollow::DataCentre::resetForTests();
    engine::Screen::width = 1280;
    engine::Screen::height = 720;
    {
        engine::World world;
        world.setFrameStep(1.0f / 60);
        if (const std::string failure = bench::startBusiestFight(world, static_cast<int>(state.range(0)));
            !failure.empty()) {
            state.SkipWithError(failure.c_str());
            return;
        }
        const auto tier = static_cast<engine::QualityTier>(state.range(1));
        engine::RenderQuality::setOverride(tier);
        measure(tier);
        engine::RenderQuality::setOverride(std::nullopt);
    }
    ads::AdSimulator::reset();
    Vornhollow::DataCentre::resetForTests();
}

void BM_MapSceneScreen1280x720(benchmark::State& state) {
    inBusiestFight(state, "render-map", [&](engine::QualityTier tier) {
        engine::RenderTexture screen(1280, 720);
        engine::drawScreen(screen); // uploads the meshes and terrain once, as the first frame does
        engine::GlRenderer* renderer = engine::GraphicsDevice::renderer();
        renderer->resetTotals();
        const double before = bench::processMilliseconds();
        for (auto _ : state) engine::drawScreen(screen);
        state.counters["cpu_ms_all_threads"] =
            (bench::processMilliseconds() - before) / static_cast<double>(state.iterations());
        // Per screen: every camera's passes, and the shadow pass among them.
        const engine::GlRenderer::Totals& t = renderer->totals();
        const double screens = static_cast<double>(state.iterations());
        state.counters["draw_calls"] = t.drawCalls / screens;
        state.counters["triangles"] = static_cast<double>(t.triangles) / screens;
        state.counters["shadow_draw_calls"] = t.shadowDrawCalls / screens;
        state.counters["shadow_triangles"] = static_cast<double>(t.shadowTriangles) / screens;
        state.SetLabel(std::string(engine::RenderQuality::name(tier)) + ", " +
                       engine::GraphicsDevice::description());
    });
}
BENCHMARK(BM_MapSceneScreen1280x720)
    ->ArgNames({"map", "tier"})
    ->ArgsProduct({{1, 2, 3}, {0, 1, 2}})
    ->Unit(benchmark::kMillisecond);

// The sun's shadow map alone, as the busiest level's main camera needs it at each tier that
// draws one (medium, high).
void BM_ShadowPass(benchmark::State& state) {
    inBusiestFight(state, "render-shadow", [&](engine::QualityTier tier) {
        engine::Camera* camera = engine::Camera::main();
        engine::GlRenderer* renderer = engine::GraphicsDevice::renderer();
        renderer->drawShadowPassOnly(*camera, 1280, 720);
        for (auto _ : state) renderer->drawShadowPassOnly(*camera, 1280, 720);
        const engine::FrameList::Cost cost = renderer->lastFrame().cost(engine::Pass::Shadow);
        state.counters["draw_calls"] = cost.drawCalls;
        state.counters["triangles"] = static_cast<double>(cost.triangles);
        state.SetLabel(engine::RenderQuality::name(tier));
    });
}
BENCHMARK(BM_ShadowPass)
    ->ArgNames({"map", "tier"})
    ->ArgsProduct({{1, 2, 3}, {1, 2}})
    ->Unit(benchmark::kMillisecond);

} // namespace

namespace {

// The drawing's side of 20 skinned soldiers sharing one 24-bone mesh (the animation system's
// posing is its own bench): their palettes copied into the frame list, the items culled, sorted
// and batched, as every picture does (goal within 0.5 ms of processor time with the posing).
void BM_SkinnedSoldiersFrameList(benchmark::State& state) {
    engine::World world;
    engine::MeshData data;
    for (int i = 0; i < 2400; ++i) {
        engine::MeshVertex v;
        v.position = {static_cast<float>(i % 10) * 0.05f, static_cast<float>(i / 100) * 0.08f, 0};
        v.normal = {0, 0, -1};
        v.joints = {static_cast<uint8_t>(i % 24), static_cast<uint8_t>((i + 1) % 24), 0, 0};
        v.weights = {0.7f, 0.3f, 0, 0};
        data.vertices.push_back(v);
    }
    for (uint32_t i = 0; i + 2 < 2400; i += 3) data.indices.insert(data.indices.end(), {i, i + 1, i + 2});
    auto mesh = std::make_shared<engine::Mesh>(std::move(data), engine::VertexLayout::Skinned, "Soldier");
    std::vector<engine::SkinnedMeshRenderer*> soldiers;
    for (int i = 0; i < 20; ++i) {
        engine::GameObject* o = world.createObject("Soldier");
        o->transform().setPosition({static_cast<float>(i % 5) * 2 - 4, 0, 8 + static_cast<float>(i / 5) * 3});
        auto* r = o->addComponent<engine::SkinnedMeshRenderer>();
        r->mesh = mesh;
        soldiers.push_back(r);
    }
    engine::Camera* camera = world.createObject("Eye")->addComponent<engine::Camera>();
    engine::NullRenderer renderer;
    renderer.options.shadows = true;
    std::vector<engine::Matrix4x4> palette(24);
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        for (engine::SkinnedMeshRenderer* r : soldiers) {
            palette[1] = engine::Matrix4x4::translation({0, 0.001f * static_cast<float>(frame % 100), 0});
            r->setBones(palette);
        }
        benchmark::DoNotOptimize(renderer.draw(*camera, 1280, 720).commands.size());
    }
}
BENCHMARK(BM_SkinnedSoldiersFrameList)->Unit(benchmark::kMicrosecond);

} // namespace
