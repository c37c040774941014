/*
 * Fills a render target with what a camera sees, choosing between the OpenGL renderer and a plain
 * fill on the CPU. drawView first asks whether any enabled renderer lies on the camera's layers;
 * if none does, or there is no OpenGL renderer, clearWithoutGl writes the sky or background
 * straight into the target's pixels. Errors are logged once a run, whichever camera meets them
 * first.
 */
#include "render/detail/view.h"

#include "engine/core/log.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/world/world.h"
#include "render/camera.h"
#include "render/gl/gl_renderer.h"
#include "render/graphics_device.h"
#include "render/render_settings.h"
#include "render/render_texture.h"
#include "render/renderers/mesh_renderer.h"
#include "render/renderers/skinned_mesh_renderer.h"
#include "render/renderers/terrain_renderer.h"

#include <algorithm>
#include <cmath>

namespace engine::detail {

namespace {

uint32_t byteOf(float v) {
    return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

uint32_t opaqueWord(Color c) {
    return 0xFF000000u | byteOf(c.r) << 16 | byteOf(c.g) << 8 | byteOf(c.b);
}

// The colour with its own alpha, premultiplied as the surface keeps it: a transparent
// background leaves a picture that can be laid over others.
uint32_t premultipliedWord(Color c) {
    // Alpha is clamped before it multiplies the colours, so they use the same alpha as is stored.
    // White at half alpha becomes 0x80808080.
    const float a = std::clamp(c.a, 0.0f, 1.0f);
    return byteOf(a) << 24 | byteOf(c.r * a) << 16 | byteOf(c.g * a) << 8 | byteOf(c.b * a);
}

// Tests enabled state and layer, not the frustum: a renderer behind the camera still counts. Bit n
// of the mask stands for layer n. False without a world.
bool seesAnything(const Camera& camera) {
    World* world = World::current();
    if (!world) return false;
    const auto mask = static_cast<uint32_t>(camera.cullingMask);
    bool any = false;
    auto visible = [&](const Behaviour& b) {
        any = any || (b.enabled() && (mask >> b.gameObject()->layer() & 1u));
    };
    world->forEach<MeshRenderer>(visible);
    world->forEach<TerrainRenderer>(visible);
    world->forEach<SkinnedMeshRenderer>(visible);
    return any;
}

// The sky without OpenGL: each row's colour from the height of its ray at the picture's centre.
void skyRows(const Camera& camera, RenderTexture& target) {
    RenderSettings defaults;
    const RenderSettings* settings = RenderSettings::main();
    if (!settings) settings = &defaults;
    const Transform& eye = camera.transform();
    const Vector3 forward = eye.forward(), up = eye.up();
    const float tanHalf = std::tan(camera.fieldOfView * 0.5f * 3.14159265f / 180.0f);
    const int w = target.width(), h = target.height();
    uint32_t* pixels = target.pixels();
    for (int y = 0; y < h; ++y) {
        // The row's centre from 1 at the top to -1 at the bottom: with 4 rows they are 0.75, 0.25,
        // -0.25 and -0.75.
        const float ndc = 1.0f - 2.0f * (static_cast<float>(y) + 0.5f) / static_cast<float>(h);
        const Vector3 ray = (forward + up * (ndc * tanHalf)).normalized();
        // Rays level or downwards give 0, the plain horizon colour. The root makes the sky colour
        // come in quickly: a height of 0.25 is already half way.
        const float t = std::sqrt(std::clamp(ray.y, 0.0f, 1.0f));
        const uint32_t word = opaqueWord(Color::Lerp(settings->horizonColor, settings->skyColor, t));
        std::fill(pixels + static_cast<size_t>(y) * static_cast<size_t>(w),
                  pixels + static_cast<size_t>(y + 1) * static_cast<size_t>(w), word);
    }
}

// With other clear flags the pixels stay as they were, but the target is still marked as drawn.
void clearWithoutGl(const Camera& camera, RenderTexture& target) {
    if (camera.clearFlags == CameraClearFlags::Skybox) {
        skyRows(camera, target);
    } else if (camera.clearFlags == CameraClearFlags::SolidColor) {
        uint32_t* pixels = target.pixels();
        std::fill(pixels, pixels + static_cast<size_t>(target.width()) * static_cast<size_t>(target.height()),
                  premultipliedWord(camera.backgroundColor));
    }
    target.markDrawn();
}

} // namespace

void drawView(Camera& camera, RenderTexture& target) {
    // Decided before OpenGL is asked for, so a camera with nothing to show neither needs it nor
    // logs its absence.
    if (!seesAnything(camera)) {
        clearWithoutGl(camera, target);
        return;
    }
    if (GlRenderer* renderer = GraphicsDevice::renderer()) {
        renderer->drawInto(camera, target);
        // Taken after each draw but logged for the first failure alone, or a broken program would
        // fill the log every frame.
        const std::string why = renderer->takeProgramError();
        static bool programReported = false;
        if (!why.empty() && !programReported) {
            programReported = true;
            Log::error("Camera on " + camera.gameObject()->path() + ": some surfaces are not drawn: " + why);
        }
        return;
    }
    static bool reported = false;
    if (!reported) {
        std::string why;
        // Called for the reason it writes into `why`; its result is not needed here.
        GraphicsDevice::available(&why);
        Log::error("Camera on " + camera.gameObject()->path() + ": the 3-D view is not drawn: " + why);
        reported = true;
    }
    clearWithoutGl(camera, target);
}

} // namespace engine::detail
