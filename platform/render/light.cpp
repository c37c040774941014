#include "render/light.h"

#include "engine/world/world.h"

namespace engine {

Light* Light::main() {
    World* world = World::current();
    if (!world) return nullptr;
    Light* found = nullptr;
    world->forEach<Light>([&](Light& light) {
        if (!found && light.enabled()) found = &light;
    });
    return found;
}

void Light::reflect(ClassBuilder<Light>& c) {
    c.field("color", &Light::color);
    c.field("intensity", &Light::intensity);
}

} // namespace engine
