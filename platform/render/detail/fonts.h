#pragma once
// Inside render only: the DejaVu fonts as cairo font faces, read straight from their files so
// that text looks the same on every machine whatever fontconfig would choose.

#include <cairo.h>

#include <string>

namespace engine::detail {

// The face of the family ("DejaVu Sans", "DejaVu Sans Mono", "DejaVu Serif", "DejaVu Sans
// Condensed") in the style; an unknown family is DejaVu Sans, with one warning per name. Null
// when no DejaVu file can be read (an error is logged once): cairo's own font is used then.
cairo_font_face_t* fontFace(const std::string& family, bool bold, bool italic);

} // namespace engine::detail
