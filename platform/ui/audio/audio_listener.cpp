#include "ui/audio/audio_listener.h"

#include "engine/world/world.h"

namespace engine {

AudioListener* AudioListener::main() {
    World* world = World::current();
    if (!world) return nullptr;
    for (AudioListener* listener : world->findAll<AudioListener>())
        if (listener->isActiveAndEnabled()) return listener;
    return nullptr;
}

} // namespace engine
