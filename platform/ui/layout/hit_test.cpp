#include "ui/layout/hit_test.h"

#include "engine/object/transform.h"
#include "engine/world/world.h"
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
    if (!rect) return false;
    const Transform& t = object.transform();
    const Vector3 local = t.InverseTransformPoint({point.x, point.y, t.position().z});
    return rect->rect().Contains({local.x, local.y});
}
} // namespace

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
    auto consider = [&](Component& c) {
        GameObject* object = c.gameObject();
        if (holds(*object, point) && (!top || object->hierarchyOrder() > top->hierarchyOrder())) top = object;
    };
    world->forEach<Button>(consider);
    // Pictures take taps unless they are only decoration (raycastTarget off).
    world->forEach<Image>([&](Image& image) {
        if (image.raycastTarget) consider(image);
    });
    return top;
}

} // namespace engine
