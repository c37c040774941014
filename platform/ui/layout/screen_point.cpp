/*
 * Converts points between screen pixels and canvas space, each direction undoing the other. Both
 * look up the topmost enabled overlay root canvas on each call, so nothing is cached and a change
 * of canvas or screen size counts at once. The point is scaled between the screen and the canvas
 * rectangle, then passed through the canvas transform.
 */
#include "ui/layout/screen_point.h"

#include "engine/core/application.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/world/world.h"
#include "ui/layout/canvas.h"
#include "ui/layout/rect_transform.h"

namespace engine {

namespace {
// The overlay canvas drawn last: the one a tap reaches first.
Canvas* topOverlay() {
    Canvas* top = nullptr;
    if (World* world = World::current())
        world->forEach<Canvas>([&](Canvas& c) {
            if (c.renderMode == RenderMode::ScreenSpaceOverlay && c.enabled() && c.rootCanvas() == &c &&
                (!top || canvasDrawnBefore(*top, c)))
                top = &c;
        });
    return top;
}

// At least 1, so the divisions by it below cannot be by zero.
float screenWidth() {
    return static_cast<float>(Screen::width > 0 ? Screen::width : 1);
}
float screenHeight() {
    return static_cast<float>(Screen::height > 0 ? Screen::height : 1);
}
} // namespace

Vector2 canvasPointFromScreen(Vector2 p) {
    Canvas* canvas = topOverlay();
    const Rect area = canvas ? RectTransform::of(*canvas->gameObject()).rect() : Rect{};
    if (!canvas || !(area.width > 0 && area.height > 0))
        return {p.x - screenWidth() * 0.5f, p.y - screenHeight() * 0.5f};
    // With a rectangle from (-400, -300) sized 800 x 600 on a 1600 x 1200 screen, pixel (1600, 0)
    // becomes local (400, -300).
    const Vector3 local{area.x + p.x * area.width / screenWidth(),
                        area.y + p.y * area.height / screenHeight(), 0};
    const Vector3 world = canvas->transform().TransformPoint(local);
    return {world.x, world.y};
}

Vector2 screenPointFromCanvas(Vector2 c) {
    Canvas* canvas = topOverlay();
    const Rect area = canvas ? RectTransform::of(*canvas->gameObject()).rect() : Rect{};
    if (!canvas || !(area.width > 0 && area.height > 0))
        return {c.x + screenWidth() * 0.5f, c.y + screenHeight() * 0.5f};
    const Vector3 local = canvas->transform().InverseTransformPoint({c.x, c.y, 0});
    return {(local.x - area.x) * screenWidth() / area.width,
            (local.y - area.y) * screenHeight() / area.height};
}

} // namespace engine
