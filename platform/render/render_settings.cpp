/*
 * Finds the settings object in force and ties its public fields to scene-file keys.
 */
#include "render/render_settings.h"

#include "render/detail/first_enabled.h"

namespace engine {

RenderSettings* RenderSettings::main() {
    return detail::firstEnabled<RenderSettings>();
}

void RenderSettings::reflect(ClassBuilder<RenderSettings>& c) {
    // The quoted strings are the keys scene files use, so renaming one breaks files that hold the
    // old key.
    c.field("skyColor", &RenderSettings::skyColor);
    c.field("horizonColor", &RenderSettings::horizonColor);
    c.field("ambientLight", &RenderSettings::ambientLight);
    c.field("fog", &RenderSettings::fog);
    c.field("fogColor", &RenderSettings::fogColor);
    c.field("fogStartDistance", &RenderSettings::fogStartDistance);
    c.field("fogEndDistance", &RenderSettings::fogEndDistance);
    c.field("clouds", &RenderSettings::clouds);
}

} // namespace engine
