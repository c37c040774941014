/*
 * Draws a camera's picture on demand and records each request. Render() counts first, then chooses
 * the target, has the 3-D view drawn by the host's drawer or by detail::drawView, and runs the
 * overlay drawers last. The drawing switch, the overlay list and the host's drawer are shared by
 * all cameras, while the count and the history belong to each one.
 */
#include "render/camera.h"

#include "engine/core/log.h"
#include "engine/object/game_object.h"
#include "engine/world/time.h"
#include "render/detail/first_enabled.h"
#include "render/detail/view.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {
bool& drawingSetting() {
    static bool on = true;
    return on;
}
Camera::ScreenViewDrawer& screenViewDrawer() {
    static Camera::ScreenViewDrawer drawer;
    return drawer;
}
// Being a static inside a function, the list is built on the first call, so code running during
// static initialisation can already add to it.
std::vector<Camera::OverlayDrawer>& overlays() {
    static std::vector<Camera::OverlayDrawer> drawers;
    return drawers;
}
} // namespace

void Camera::Render() {
    ++renderCount_;
    // Recorded before the early returns below, so runs without drawing or without a screen still
    // count.
    draws_.push({Time::frameCount(), Time::time(), Time::unscaledTime()});
    if (!drawing()) return;
    RenderTexture* target = targetTexture ? targetTexture.get() : RenderTexture::screen();
    if (!target) return;
    // The host's drawer serves only cameras without a target of their own. The overlays below
    // still go to the screen's surface in that case.
    if (!targetTexture && screenViewDrawer())
        screenViewDrawer()(*this);
    else
        detail::drawView(*this, *target);
    for (OverlayDrawer drawer : overlays()) drawer(*this, *target);
}

void Camera::setDrawing(bool on) {
    drawingSetting() = on;
}

bool Camera::drawing() {
    return drawingSetting();
}

void Camera::addOverlayDrawer(OverlayDrawer drawer) {
    auto& list = overlays();
    if (std::find(list.begin(), list.end(), drawer) == list.end()) list.push_back(drawer);
}

void Camera::setScreenViewDrawer(ScreenViewDrawer drawer) {
    screenViewDrawer() = std::move(drawer);
}

void Camera::clearDraws() {
    // Both are reset together, though they can differ: after 300 draws the count is 300 while the
    // history holds the last 256.
    renderCount_ = 0;
    draws_.clear();
}

Camera* Camera::main() {
    return detail::firstEnabled<Camera>([](const Camera& camera) { return camera.compareTag("MainCamera"); });
}

void Camera::reflect(ClassBuilder<Camera>& c) {
    c.field("fieldOfView", &Camera::fieldOfView);
    c.field("nearClipPlane", &Camera::nearClipPlane);
    c.field("farClipPlane", &Camera::farClipPlane);
    c.field("depth", &Camera::depth);
    c.enumField("clearFlags", &Camera::clearFlags, {"Skybox", "SolidColor", "Depth", "Nothing"});
    c.field("backgroundColor", &Camera::backgroundColor);
    c.field("cullingMask", &Camera::cullingMask);
    c.property<std::string>(
        "targetTexture",
        [](const Camera& camera) { return camera.targetTexture ? camera.targetTexture->name : ""; },
        [](Camera& camera, std::string name) {
            // An empty name sends the camera back to the screen, matching the getter, which gives
            // an empty name for no target.
            camera.targetTexture = name.empty() ? nullptr : RenderTexture::named(name);
        });
    // Read by scripts; writing 0 forgets the draws so far.
    c.property<int>(
        "renderCount", [](const Camera& camera) { return camera.renderCount_; },
        [](Camera& camera, int count) {
            // Any other number leaves the count and the history as they were and only logs a
            // warning.
            if (count == 0)
                camera.clearDraws();
            else
                Log::warning("Camera on " + camera.gameObject()->path() +
                             ": renderCount can only be reset to 0, not " + std::to_string(count));
        });
    c.method("Render", &Camera::Render);
}

} // namespace engine
