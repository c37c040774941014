#pragma once
// Which widget a pointer at a point would reach: the topmost active Button or Image whose
// rectangle holds the point, topmost as drawn. Canvases stack as they are drawn
// (canvasDrawnBefore: sortingOrder, then hierarchy order), so a canvas with a higher
// sortingOrder takes the taps over a lower one wherever it sits among the objects; within a
// canvas, widgets later in the hierarchy are drawn over earlier ones, so a lock icon placed
// after a button covers it. Widgets under a disabled canvas are not drawn and take no taps.

#include "engine/math/vector2.h"

#include <optional>

namespace engine {

class GameObject;

// A world point in the object's own space, on its plane: where it falls in its rectangle.
Vector2 widgetLocalPoint(const GameObject& object, Vector2 worldPoint);

// The centre of the object's rectangle in world space; none without a RectTransform.
std::optional<Vector2> widgetCentre(const GameObject& object);

// The topmost raycast target (an active object with a RectTransform and a Button, or an Image
// whose raycastTarget is set) at a world point; null when none is there.
GameObject* topmostWidgetAt(Vector2 worldPoint);

// Whether a tap at the world point lands on the widget: the topmost raycast target there is the
// widget or something under it (its handle, its label's picture).
bool tapLandsOn(const GameObject& widget, Vector2 worldPoint);
// Whether `widget` is `ancestor` or lies under it.
bool isUnder(const GameObject& widget, const GameObject& ancestor);

} // namespace engine
