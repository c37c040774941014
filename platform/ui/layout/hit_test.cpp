#include "ui/layout/hit_test.h"

#include "engine/object/transform.h"
#include "engine/world/world.h"
#include "ui/layout/canvas.h"
#include "ui/layout/rect_transform.h"
#include "ui/widgets/button.h"
#include "ui/widgets/image.h"

namespace engine {

namespace {
RectTransform* rectOf(const GameObject& object) {
    return object.getComponent<RectTransform>();
}

bool holds(const GameObject& object, Vector2 point) {
    const RectTransform* rect = rectOf(object);
    return rect && rect->rect().Contains(widgetLocalPoint(object, point));
}
// The canvas that draws the object: its outermost enabled canvas. Hidden when a disabled canvas
// lies below that one (drawing skips it and all under it); null outside any canvas.
struct Drawer {
    const Canvas* canvas = nullptr;
    bool hidden = false;
};
Drawer drawerOf(const GameObject& object) {
    Drawer d;
    bool disabledBelow = false;
    for (const GameObject* o = &object; o; o = o->parent()) {
        const Canvas* canvas = o->getComponent<Canvas>();
        if (!canvas) continue;
        if (!canvas->enabled()) {
            disabledBelow = true;
        } else {
            d.canvas = canvas;
            d.hidden = disabledBelow;
        }
    }
    return d;
}

// Whether a is drawn over b. Widgets outside any canvas rank beneath every canvas; within one
// canvas the later in the hierarchy is drawn later.
bool drawnOver(const GameObject& a, const Canvas* canvasA, const GameObject& b, const Canvas* canvasB) {
    if (canvasA != canvasB) {
        if (!canvasA || !canvasB) return canvasA != nullptr;
        return canvasDrawnBefore(*canvasB, *canvasA);
    }
    return a.hierarchyOrder() > b.hierarchyOrder();
}
} // namespace

Vector2 widgetLocalPoint(const GameObject& object, Vector2 worldPoint) {
    const Transform& t = object.transform();
    const Vector3 local = t.InverseTransformPoint({worldPoint.x, worldPoint.y, t.position().z});
    return {local.x, local.y};
}

std::optional<Vector2> widgetCentre(const GameObject& object) {
    const RectTransform* rect = rectOf(object);
    if (!rect) return std::nullopt;
    const auto corners = rect->worldCorners();
    const Vector3 centre = (corners[0] + corners[2]) * 0.5f;
    return Vector2{centre.x, centre.y};
}

GameObject* topmostWidgetAt(Vector2 point) {
    World* world = World::current();
    if (!world) return nullptr;
    GameObject* top = nullptr;
    const Canvas* topCanvas = nullptr;
    auto consider = [&](Component& c) {
        GameObject* object = c.gameObject();
        if (!holds(*object, point)) return;
        const Drawer drawer = drawerOf(*object);
        if (drawer.hidden) return;
        if (!top || drawnOver(*object, drawer.canvas, *top, topCanvas)) {
            top = object;
            topCanvas = drawer.canvas;
        }
    };
    world->forEach<Button>(consider);
    // Pictures take taps unless they are only decoration (raycastTarget off).
    world->forEach<Image>([&](Image& image) {
        if (image.raycastTarget) consider(image);
    });
    return top;
}

bool isUnder(const GameObject& widget, const GameObject& ancestor) {
    for (const Transform* t = &widget.transform(); t; t = t->parent())
        if (t->gameObject() == &ancestor) return true;
    return false;
}

bool tapLandsOn(const GameObject& widget, Vector2 worldPoint) {
    const GameObject* hit = topmostWidgetAt(worldPoint);
    return hit && isUnder(*hit, widget);
}

} // namespace engine
