/*
 * Picks the light for the 3-D view and registers its two fields for reflection.
 */
#include "render/light.h"

#include "render/detail/first_enabled.h"

namespace engine {

Light* Light::main() {
    return detail::firstEnabled<Light>();
}

void Light::reflect(ClassBuilder<Light>& c) {
    c.field("color", &Light::color);
    c.field("intensity", &Light::intensity);
}

} // namespace engine
