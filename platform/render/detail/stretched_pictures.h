#pragma once
// Pictures stretched far past their size (a screen-wide vignette from a 160 × 90 texture) cost
// cairo a filtered sample of every covered pixel in every frame. Stretched once into a surface
// of the device pixels they cover, they are laid on afterwards at a whole-pixel offset, which
// is a plain blend. Internal to drawing: includes cairo.

#include <cairo.h>

#include <cstdint>

namespace engine::detail {

// What a stretched picture is made from: the picture as converted, and the texture state and
// tint it was converted from (a converted surface's address may be reused by another).
struct StretchSource {
    cairo_surface_t* picture = nullptr;
    uint64_t serial = 0, version = 0;
    uint32_t tint = 0;
    cairo_filter_t filter = CAIRO_FILTER_BILINEAR;
};

// The pattern to draw `source` with, through `cr`'s current matrix, in place of one made from
// it with `patternMatrix` (user space to the picture's pixels): a kept stretch of it when it
// fills far more device pixels than it has (at most `surfaceWidth` × `surfaceHeight` of them),
// else null and the caller draws the picture itself. The caller destroys the pattern.
cairo_pattern_t* stretchedPattern(cairo_t* cr, const StretchSource& source,
                                  const cairo_matrix_t& patternMatrix, double destX, double destY,
                                  double destWidth, double destHeight, int surfaceWidth, int surfaceHeight);

} // namespace engine::detail
