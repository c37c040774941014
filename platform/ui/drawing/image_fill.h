#pragma once
// The part of an Image's rectangle that a fill fraction covers, as a polygon in the widget's
// own frame (y up). Methods and their fillOrigin values:
//   Horizontal  0 left, 1 right             Vertical   0 bottom, 1 top
//   Radial90    a corner: 0 bottom left, 1 top left, 2 top right, 3 bottom right
//   Radial180   an edge's middle: 0 bottom, 1 left, 2 top, 3 right
//   Radial360   the centre, starting from 0 bottom, 1 right, 2 top, 3 left
// Radial fills sweep clockwise or counter-clockwise from the origin's side as seen on screen.
// The polygon may reach outside the rectangle; drawing clips it to the rectangle.

#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "ui/widgets/image.h"

#include <vector>

namespace engine {

// Written to `out` (replacing what it held), whose buffer a caller drawing every frame keeps.
void fillArea(const Rect& rect, Image::FillMethod method, int origin, bool clockwise, float amount,
              std::vector<Vector2>& out);

} // namespace engine
