#pragma once
// Where a point of the screen lies in canvas space, as the topmost screen-overlay canvas is
// drawn over the screen (its rectangle fills Screen::width × Screen::height pixels), and back.
// Screen points are pixels from the bottom left, as Input::pointerPosition() reports them.
// Without an overlay canvas, canvas space is the screen's pixels with the origin at its centre.

#include "engine/math/vector2.h"

namespace engine {

Vector2 canvasPointFromScreen(Vector2 screenPoint);
Vector2 screenPointFromCanvas(Vector2 canvasPoint);

} // namespace engine
