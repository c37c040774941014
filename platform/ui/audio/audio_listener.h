#pragma once
// Where the 3-D sounds are heard from: put one on the player's head (its camera). The first
// enabled AudioListener of the world hears; its forward and right say what is ahead and to
// either side. Without one, 3-D sources play as 2-D ones.

#include "engine/object/component.h"
#include "engine/object/reflection.h"

namespace engine {

class AudioListener : public Behaviour {
    VH_COMPONENT(AudioListener, Behaviour)
public:
    // The first enabled listener of the current world, or null.
    static AudioListener* main();

    static void reflect(ClassBuilder<AudioListener>&) {}
};

} // namespace engine
