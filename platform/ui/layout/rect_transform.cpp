/*
 * Computes a widget's rectangle and anchored position afresh on every call, from its anchors,
 * pivot and size and its parents' rectangles; no result is cached. The position itself lives in
 * the Transform, so a change of geometry can shift the anchor reference under it. The setters for
 * anchors, pivot and size therefore go through keepLayout(), which records the anchored positions
 * of the subtree, makes the change and writes back those that moved.
 */
#include "ui/layout/rect_transform.h"

#include "engine/object/game_object.h"
#include "engine/object/transform.h"

#include <functional>
#include <utility>
#include <vector>

namespace engine {

// Looks at the direct parent only: an object without a rectangle in between cuts the widget off
// from the rectangles further up.
RectTransform* RectTransform::parentRect() const {
    GameObject* parent = gameObject()->parent();
    return parent ? parent->getComponent<RectTransform>() : nullptr;
}

RectTransform& RectTransform::of(GameObject& object) {
    if (auto* existing = object.getComponent<RectTransform>()) return *existing;
    // Widgets placed before their parent had a rectangle keep their anchored positions: a
    // canvas that gains its rectangle when it wakes must not move what a scene file laid out,
    // down to the corner-anchored buttons of a screen stretched over it.
    std::vector<std::pair<RectTransform*, Vector2>> kept;
    std::function<void(GameObject&)> collect = [&](GameObject& o) {
        for (GameObject* child : o.children()) {
            auto* rect = child->getComponent<RectTransform>();
            // Nothing below a child without a rectangle measures against this object, so the walk
            // stops there.
            if (!rect) continue;
            kept.emplace_back(rect, rect->anchoredPosition());
            collect(*child);
        }
    };
    collect(object);
    RectTransform& added = *object.addComponent<RectTransform>();
    // A child at local (10, 10) with anchors at 0 sees its reference go from (0, 0) to (-50, -50)
    // under the default 100 × 100 rectangle. Its anchored position would then read (60, 60);
    // restoring (10, 10) moves it to local (-40, -40).
    for (auto& [rect, position] : kept)
        if (rect->anchoredPosition() != position) rect->setAnchoredPosition(position);
    return added;
}

Vector2 RectTransform::anchorReference() const {
    const RectTransform* parent = parentRect();
    if (!parent) return {0, 0};
    const Rect area = parent->rect();
    // Between spread anchors the pivot picks the point: anchors 0 and 1 with pivot 0.5 give the
    // middle of the parent, with pivot 0 its left or bottom edge.
    const Vector2 anchor{anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x,
                         anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y};
    return {area.x + area.width * anchor.x, area.y + area.height * anchor.y};
}

Vector2 RectTransform::anchoredPosition() const {
    const Vector3 local = transform().localPosition();
    const Vector2 reference = anchorReference();
    return {local.x - reference.x, local.y - reference.y};
}

void RectTransform::setAnchoredPosition(Vector2 position) {
    const Vector2 reference = anchorReference();
    const Vector3 local = transform().localPosition();
    transform().setLocalPosition({reference.x + position.x, reference.y + position.y, local.z});
}

Vector3 RectTransform::anchoredPosition3D() const {
    const Vector2 p = anchoredPosition();
    return {p.x, p.y, transform().localPosition().z};
}

void RectTransform::setAnchoredPosition3D(Vector3 position) {
    const Vector2 reference = anchorReference();
    transform().setLocalPosition({reference.x + position.x, reference.y + position.y, position.z});
}

Rect RectTransform::rect() const {
    Vector2 parentSize{0, 0};
    if (const RectTransform* parent = parentRect()) parentSize = parent->size();
    // With a parent 400 wide, anchors 0 and 1 and sizeDelta -20 the width is 380, and pivot 0.5
    // puts the left edge at -190. The parent's size() comes back to rect(), so each call climbs
    // the chain of parents.
    const float w = sizeDelta_.x + parentSize.x * (anchorMax_.x - anchorMin_.x);
    const float h = sizeDelta_.y + parentSize.y * (anchorMax_.y - anchorMin_.y);
    return {-pivot_.x * w, -pivot_.y * h, w, h};
}

void RectTransform::setSize(Vector2 size) {
    const Vector2 current = rect().size();
    // sizeDelta is only what is added to the stretched part, so the difference is applied: at 380
    // wide with sizeDelta -20, asking for 300 gives -100.
    setSizeDelta({sizeDelta_.x + size.x - current.x, sizeDelta_.y + size.y - current.y});
}

std::array<Vector3, 4> RectTransform::localCorners() const {
    const Rect r = rect();
    return {Vector3{r.xMin(), r.yMin(), 0}, Vector3{r.xMin(), r.yMax(), 0}, Vector3{r.xMax(), r.yMax(), 0},
            Vector3{r.xMax(), r.yMin(), 0}};
}

std::array<Vector3, 4> RectTransform::worldCorners() const {
    std::array<Vector3, 4> corners = localCorners();
    for (Vector3& c : corners) c = transform().TransformPoint(c);
    return corners;
}

template <class F> void RectTransform::keepLayout(F&& change) {
    // Parents come before their children, so each widget is placed against its final parent.
    // Kept between calls (nothing below comes back here): a widget resized every frame then
    // allocates nothing.
    thread_local std::vector<std::pair<RectTransform*, Vector2>> kept;
    kept.clear();
    std::function<void(RectTransform&)> collect = [&](RectTransform& rt) {
        kept.emplace_back(&rt, rt.anchoredPosition());
        for (GameObject* child : rt.gameObject()->children())
            if (auto* childRect = child->getComponent<RectTransform>()) collect(*childRect);
    };
    collect(*this);
    change();
    // When a parent with a centred pivot grows from 100 to 200 wide, a child anchored 10 inside
    // its right edge is still at local 40 and now reads -60; writing back -10 moves it to 90.
    for (auto& [rt, position] : kept)
        if (rt->anchoredPosition() != position) rt->setAnchoredPosition(position);
}

void RectTransform::setAnchorMin(Vector2 anchor) {
    keepLayout([&] { anchorMin_ = anchor; });
}
void RectTransform::setAnchorMax(Vector2 anchor) {
    keepLayout([&] { anchorMax_ = anchor; });
}
void RectTransform::setPivot(Vector2 pivot) {
    keepLayout([&] { pivot_ = pivot; });
}
void RectTransform::setSizeDelta(Vector2 sizeDelta) {
    keepLayout([&] { sizeDelta_ = sizeDelta; });
}

void RectTransform::reflect(ClassBuilder<RectTransform>& c) {
    c.property<Vector2>("anchoredPosition", &RectTransform::anchoredPosition,
                        &RectTransform::setAnchoredPosition);
    c.property<Vector2>("anchorMin", &RectTransform::anchorMin, &RectTransform::setAnchorMin);
    c.property<Vector2>("anchorMax", &RectTransform::anchorMax, &RectTransform::setAnchorMax);
    c.property<Vector2>("pivot", &RectTransform::pivot, &RectTransform::setPivot);
    c.property<Vector2>("sizeDelta", &RectTransform::sizeDelta, &RectTransform::setSizeDelta);
    // A size is turned into sizeDelta with the anchors of that moment, so anchors set afterwards
    // can change the size again; the anchored position survives them.
    c.property<Vector2>("size", &RectTransform::size, &RectTransform::setSize);
    c.property<Vector3>(
        "localEulerAngles", [](const RectTransform& rt) { return rt.transform().localEulerAngles(); },
        [](RectTransform& rt, Vector3 angles) { rt.transform().setLocalEulerAngles(angles); });
}

} // namespace engine
