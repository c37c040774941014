#include "ui/audio/audio_listener.h"

#include "engine/world/world.h"

namespace engine {

AudioListener* AudioListener::main() {
    World* world = World::current();
    if (!world) return nullptr;
    // A visit, not a list: asked every frame, by the mixer and by the kit's sounds.
    AudioListener* found = nullptr;
    world->forEach<AudioListener>([&](AudioListener& listener) {
        if (!found && listener.isActiveAndEnabled()) found = &listener;
    });
    return found;
}

} // namespace engine
