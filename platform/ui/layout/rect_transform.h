#pragma once
// The 2D layout of a widget, kept beside the object's Transform.
//
// The Transform stays the one truth for where the widget is and how it is turned: rotation is
// transform().localEulerAngles() (a positive z turns the widget counter-clockwise), and the
// anchored position is read from and written to the Transform's local position. What this
// component adds is the rectangle: anchors in the parent's rectangle, a size and a pivot.
//
//   anchor reference = parent rect min + parent rect size × (anchorMin + (anchorMax − anchorMin) × pivot)
//   local position.xy = anchor reference + anchoredPosition
//   rect size        = sizeDelta + parent rect size × (anchorMax − anchorMin)
//
// A parent without a RectTransform counts as an empty rectangle at its origin, so a root
// widget's anchored position is its local position and its size is its sizeDelta.
// Changing anchors, pivot or size keeps the anchored position of this widget and of every
// widget below it, as a layout does: children stay put relative to their anchors.

#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/object/component.h"
#include "engine/object/reflection.h"

#include <array>

namespace engine {

class RectTransform : public Component {
    VH_COMPONENT(RectTransform, Component)
public:
    Vector2 anchoredPosition() const;
    void setAnchoredPosition(Vector2 position);
    // The anchored position with the local z.
    Vector3 anchoredPosition3D() const;
    void setAnchoredPosition3D(Vector3 position);

    Vector2 anchorMin() const { return anchorMin_; }
    void setAnchorMin(Vector2 anchor);
    Vector2 anchorMax() const { return anchorMax_; }
    void setAnchorMax(Vector2 anchor);
    Vector2 pivot() const { return pivot_; }
    void setPivot(Vector2 pivot);
    Vector2 sizeDelta() const { return sizeDelta_; }
    void setSizeDelta(Vector2 sizeDelta);

    // The actual size, whatever the anchors; setSize changes sizeDelta to reach it.
    Vector2 size() const { return rect().size(); }
    void setSize(Vector2 size);

    // The rectangle in the widget's own space: the pivot sits at the origin.
    Rect rect() const;
    // Corners in the object's local space and in world space: bottom left, top left, top
    // right, bottom right.
    std::array<Vector3, 4> localCorners() const;
    std::array<Vector3, 4> worldCorners() const;

    // The parent's RectTransform, if it has one.
    RectTransform* parentRect() const;
    // The object's RectTransform, added first if it has none (widgets call it when created);
    // children's anchored positions are kept across the addition.
    static RectTransform& of(GameObject& object);

    static void reflect(ClassBuilder<RectTransform>& c);

private:
    Vector2 anchorReference() const;
    // Runs change() while keeping the anchored positions of this widget and its descendants.
    template <class F> void keepLayout(F&& change);

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100.0f, 100.0f};
};

} // namespace engine
