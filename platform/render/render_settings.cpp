#include "render/render_settings.h"

#include "engine/world/world.h"

namespace engine {

RenderSettings* RenderSettings::main() {
    World* world = World::current();
    if (!world) return nullptr;
    RenderSettings* found = nullptr;
    world->forEach<RenderSettings>([&](RenderSettings& settings) {
        if (!found && settings.enabled()) found = &settings;
    });
    return found;
}

void RenderSettings::reflect(ClassBuilder<RenderSettings>& c) {
    c.field("skyColor", &RenderSettings::skyColor);
    c.field("horizonColor", &RenderSettings::horizonColor);
    c.field("ambientLight", &RenderSettings::ambientLight);
    c.field("fog", &RenderSettings::fog);
    c.field("fogColor", &RenderSettings::fogColor);
    c.field("fogStartDistance", &RenderSettings::fogStartDistance);
    c.field("fogEndDistance", &RenderSettings::fogEndDistance);
}

} // namespace engine
