/*
 * Fits canvases to the picture they appear in and decides their drawing order. On waking, a canvas
 * gets its rectangle and is fitted, which writes scaleFactor and the rectangle's size for others
 * to read later. fitAllToScreen repeats the fit, since a changed screen size is not noticed here
 * by itself.
 */
#include "ui/layout/canvas.h"

#include "engine/core/application.h"
#include "engine/object/game_object.h"
#include "engine/world/world.h"
#include "render/camera.h"
#include "ui/layout/rect_transform.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Canvas::awake() {
    // Needed separately from the fit, which returns early for world-space and nested canvases.
    RectTransform::of(*gameObject());
    fitToPicture();
}

Canvas* Canvas::rootCanvas() const {
    Canvas* root = const_cast<Canvas*>(this);
    for (GameObject* o = gameObject()->parent(); o; o = o->parent())
        if (auto* canvas = o->getComponent<Canvas>(); canvas && canvas->enabled()) root = canvas;
    return root;
}

bool canvasDrawnBefore(const Canvas& a, const Canvas& b) {
    const bool overlayA = a.renderMode == RenderMode::ScreenSpaceOverlay;
    const bool overlayB = b.renderMode == RenderMode::ScreenSpaceOverlay;
    // When just one is an overlay, the other goes first.
    if (overlayA != overlayB) return overlayB;
    if (!overlayA) {
        // A canvas without a camera sorts as if its camera had depth 0.
        const float depthA = a.worldCamera ? a.worldCamera->depth : 0;
        const float depthB = b.worldCamera ? b.worldCamera->depth : 0;
        if (depthA != depthB) return depthA < depthB;
    }
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
    return a.gameObject()->hierarchyOrder() < b.gameObject()->hierarchyOrder();
}

void Canvas::fitToPicture() {
    if (renderMode == RenderMode::WorldSpace) return;
    // A disabled parent canvas counts here too, unlike in rootCanvas.
    for (GameObject* o = gameObject()->parent(); o; o = o->parent())
        if (o->getComponent<Canvas>()) return; // nested: laid out by its parent's rectangle
    float width = static_cast<float>(Screen::width), height = static_cast<float>(Screen::height);
    if (renderMode == RenderMode::ScreenSpaceCamera && worldCamera && worldCamera->targetTexture) {
        width = static_cast<float>(worldCamera->targetTexture->width());
        height = static_cast<float>(worldCamera->targetTexture->height());
    }
    // Keeps the earlier layout while the picture has no size, and keeps zero out of the logarithms
    // below.
    if (!(width > 0 && height > 0)) return;
    if (referenceResolution.x > 0 && referenceResolution.y > 0) {
        // A 1024 × 768 picture against 1280 × 720 gives 0.8 and about 1.067. Expand takes 0.8, for
        // a canvas of 1280 × 960; Shrink takes 1.067, for 960 × 720.
        const float byWidth = width / referenceResolution.x, byHeight = height / referenceResolution.y;
        switch (screenMatchMode) {
        case ScreenMatchMode::Expand:
            scaleFactor = std::min(byWidth, byHeight);
            break;
        case ScreenMatchMode::Shrink:
            scaleFactor = std::max(byWidth, byHeight);
            break;
        case ScreenMatchMode::MatchWidthOrHeight:
            // Blending logarithms weighs doubling and halving equally: ratios 2 and 0.5 at weight
            // 0.5 give 1, where a plain average would give 1.25.
            scaleFactor = std::exp2(std::lerp(std::log2(byWidth), std::log2(byHeight), matchWidthOrHeight));
            break;
        }
    }
    // Also catches NaN and a scale given as zero or less, before it is divided by.
    if (!(scaleFactor > 0)) scaleFactor = 1;
    // Goes through the setter so that the widgets below keep their anchored positions.
    RectTransform::of(*gameObject()).setSizeDelta({width / scaleFactor, height / scaleFactor});
}

void Canvas::fitAllToScreen() {
    if (World* world = World::current())
        world->forEach<Canvas>([](Canvas& canvas) { canvas.fitToPicture(); });
}

void Canvas::reflect(ClassBuilder<Canvas>& c) {
    c.enumField("renderMode", &Canvas::renderMode, {"ScreenSpaceOverlay", "ScreenSpaceCamera", "WorldSpace"});
    c.field("worldCamera", &Canvas::worldCamera);
    c.field("sortingOrder", &Canvas::sortingOrder);
    c.field("planeDistance", &Canvas::planeDistance);
    c.field("scaleFactor", &Canvas::scaleFactor);
    c.field("referenceResolution", &Canvas::referenceResolution);
    c.enumField("screenMatchMode", &Canvas::screenMatchMode, {"Expand", "Shrink", "MatchWidthOrHeight"});
    c.field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
}

} // namespace engine
