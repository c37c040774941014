/*
 * Exposes the string and colour to reflection under their scene-file names.
 */
#include "ui/text.h"

namespace engine {

void Text::reflect(ClassBuilder<Text>& c) {
    c.field("text", &Text::text).field("color", &Text::color);
}

} // namespace engine
