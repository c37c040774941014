/*
 * Chooses the quality tier for drawing and turns it into concrete settings. A tier comes from the
 * override if one is set, then from the stored setting, then falls back to medium. Storing and
 * reading the setting share one set of spellings. Measuring times a world built for the purpose,
 * forces medium through that same override, and returns a tier without storing it.
 */
#include "render/quality.h"

#include "engine/core/log.h"
#include "engine/core/settings_store.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/world/world.h"
#include "physics/terrain_collider.h"
#include "render/assets/material.h"
#include "render/camera.h"
#include "render/graphics_device.h"
#include "render/light.h"
#include "render/render_settings.h"
#include "render/render_texture.h"
#include "render/renderers/mesh_renderer.h"
#include "render/renderers/terrain_renderer.h"
#include "render/texture.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

namespace engine {

namespace {
// The one override, shared by current(), setOverride() and measure() through this reference; an
// empty optional means there is none.
std::optional<QualityTier>& overrideTier() {
    static std::optional<QualityTier> tier;
    return tier;
}
} // namespace

QualityTier RenderQuality::current() {
    if (overrideTier()) return *overrideTier();
    const std::string stored = SettingsStore::GetString(settingKey, "medium");
    if (auto tier = parse(stored)) return *tier;
    // One warning per process: the setting is read again on each call, so a bad value would
    // otherwise be reported every time.
    static bool warned = false;
    if (!warned) {
        warned = true;
        Log::warning("setting \"graphics.quality\" is \"" + stored +
                     "\", not low, medium or high; drawing at medium");
    }
    return QualityTier::Medium;
}

QualityLevel RenderQuality::levelOf(QualityTier tier) {
    switch (tier) {
    case QualityTier::Low:
        // Only the scale is named, so the other fields keep the defaults QualityLevel gives them.
        return {.renderScale = 0.75f};
    case QualityTier::Medium:
        return {.shadows = true,
                .shadowSize = 1024,
                .shadowReach = 45,
                .textureSide = 256,
                .trilinear = false,
                .terrainBlend = true,
                .particles = 256,
                .clouds = true,
                .antialiasing = false,
                .renderScale = 0.8f};
    case QualityTier::High:
        return {.shadows = true,
                .shadowSize = 2048,
                .shadowReach = 80,
                .textureSide = 512,
                .trilinear = true,
                .terrainBlend = true,
                .particles = 1024,
                .clouds = true,
                .antialiasing = true,
                .renderScale = 0.85f};
    }
    // Reached only by a value outside the three tiers, which gets the plain defaults.
    return {};
}

// An override still wins over what is stored here until setOverride() is given an empty optional.
void RenderQuality::store(QualityTier tier) {
    SettingsStore::SetString(settingKey, name(tier));
}

void RenderQuality::setOverride(std::optional<QualityTier> tier) {
    overrideTier() = tier;
}

// Asks only whether something is stored, not whether it names a tier.
bool RenderQuality::chosen() {
    return SettingsStore::HasKey(settingKey);
}

// These words are what store() writes and parse() compares with. Changing one would make settings
// already stored with it unknown, and current() would then warn and use medium.
const char* RenderQuality::name(QualityTier tier) {
    switch (tier) {
    case QualityTier::Low:
        return "low";
    case QualityTier::Medium:
        return "medium";
    case QualityTier::High:
        return "high";
    }
    return "medium";
}

namespace {

// A busy frame of our own, as a map's looks: a wide terrain, a town of textured blocks, a sun
// with shadows and fog; drawn at the medium tier for the given number of frames after two that
// upload everything. Milliseconds a frame, the middle of the frames measured.
double timeMediumFrame(int width, int height, int frames) {
    // Remembered so that it can be made current again after the probe world is gone. The result is
    // declared outside the block because the block's end destroys the probe.
    World* previous = World::current();
    double middle = 0;
    {
        World probe;
        GameObject* ground = probe.createObject("Ground");
        // Filled while inactive: an enabled collider without heights is a content error.
        ground->setActive(false);
        ground->transform().setPosition({-150, 0, -150});
        auto* collider = ground->addComponent<TerrainCollider>();
        collider->resolution = 129;
        collider->heights.resize(129 * 129);
        // Row by row, 129 samples each. Sine times cosine stays within -1 and 1, so heights lie
        // between 0.01 and 0.09 and never fall below zero.
        for (int j = 0; j < 129; ++j)
            for (int i = 0; i < 129; ++i)
                collider->heights[static_cast<size_t>(j * 129 + i)] =
                    0.05f +
                    0.04f * std::sin(static_cast<float>(i) * 0.1f) * std::cos(static_cast<float>(j) * 0.08f);
        collider->size = {300, 30, 300};
        ground->setActive(true);
        auto picture = std::make_shared<Texture2D>(128, 128);
        // A checkerboard of 16-pixel squares, eight to a side: pixel (0, 0) gives an even sum and
        // the darker colour, (16, 0) an odd one and the lighter.
        for (int y = 0; y < 128; ++y)
            for (int x = 0; x < 128; ++x)
                picture->SetPixel32(x, y,
                                    ((x / 16 + y / 16) % 2) ? Color32{200, 190, 170, 255}
                                                            : Color32{160, 150, 140, 255});
        picture->Apply();
        picture->filterMode = FilterMode::Trilinear;
        auto surface = std::make_shared<Material>();
        surface->albedo = picture;
        surface->mapping = TextureMapping::World;
        ground->addComponent<TerrainRenderer>()->setMaterial(surface);
        // Scattered without random numbers, so every run draws the same town. Neither 37 nor 53
        // shares a factor with 120, so no two blocks have the same x or the same z. Block 1 stands
        // at x = 37 - 60 = -23 and z = 53 - 20 = 33, with a height scale of 6 + 2 = 8; the scales
        // cycle through 6, 8, 10 and 12.
        for (int i = 0; i < 120; ++i) {
            GameObject* block = probe.createObject("Block");
            block->transform().setPosition(
                {static_cast<float>((i * 37) % 120) - 60, 3, static_cast<float>((i * 53) % 120) - 20});
            block->transform().setLocalScale({5, 6 + static_cast<float>(i % 4) * 2, 5});
            block->addComponent<MeshRenderer>()->setMaterial(surface);
        }
        probe.createObject("Sun")->addComponent<Light>()->transform().setRotation(
            Quaternion::Euler(50, -30, 0));
        auto* look = probe.createObject("Look")->addComponent<RenderSettings>();
        look->fog = true;
        look->fogStartDistance = 60;
        look->fogEndDistance = 300;
        GameObject* eye = probe.createObject("Eye");
        // Ten units in front of the nearest block centres, whose z starts at -20.
        eye->transform().setPosition({0, 2, -30});
        eye->transform().setRotation(Quaternion::Euler(4, 10, 0));
        auto* camera = eye->addComponent<Camera>();
        camera->targetTexture = std::make_shared<RenderTexture>(width, height);
        camera->Render();
        camera->Render();
        std::vector<double> times;
        for (int i = 0; i < frames; ++i) {
            const auto start = std::chrono::steady_clock::now();
            camera->Render();
            times.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
        std::sort(times.begin(), times.end());
        // With seven frames this is the fourth fastest, so a single slow frame does not shift the
        // result. At least one frame must be asked for, or there is no element to read.
        middle = times[times.size() / 2];
    }
    if (previous) previous->makeCurrent();
    return middle;
}

} // namespace

// Without OpenGL nothing is timed and medium is returned. The limits follow from the factors given
// below: 5 ms × 3 = 15 ms at high and 11 ms × 1.5 = 16.5 ms at medium, both under the 16.7 ms of a
// 60 Hz frame.
QualityTier RenderQuality::measure(int width, int height) {
    if (!GraphicsDevice::available()) return QualityTier::Medium;
    // The override outranks the stored setting, so the probe is drawn at medium whatever the user
    // chose. The earlier value is put back afterwards, so an override already in force survives
    // the measurement.
    const std::optional<QualityTier> before = overrideTier();
    overrideTier() = QualityTier::Medium;
    const double ms = timeMediumFrame(std::max(width, 64), std::max(height, 64), 7);
    overrideTier() = before;
    // The probe is lighter than a level in the window (its HUD, soldiers and effects, the
    // window's present): on the software renderer a busiest level's window frame takes about 1.5
    // times the probe's time at medium and 3 times at high. Each tier is taken where that
    // still fits a frame of 60 Hz.
    const QualityTier tier = ms <= 5 ? QualityTier::High : ms <= 11 ? QualityTier::Medium : QualityTier::Low;
    // The log shows rounded milliseconds while the tier is chosen from the exact time: 5.4 ms is
    // logged as 5 but gives medium.
    Log::info("graphics: a busy frame at medium took " + std::to_string(static_cast<int>(std::lround(ms))) +
              " ms; quality " + name(tier));
    return tier;
}

// Only an exact match counts, so "High" with a capital gives no tier. A new tier has to join this
// list as well as name(). The call is qualified because the parameter hides the function's name.
std::optional<QualityTier> RenderQuality::parse(std::string_view name) {
    for (QualityTier t : {QualityTier::Low, QualityTier::Medium, QualityTier::High})
        if (name == RenderQuality::name(t)) return t;
    return std::nullopt;
}

} // namespace engine
