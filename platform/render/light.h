#pragma once
// A directional light (the sun): it shines along its object's forward (+z), everywhere with the
// same strength. The first enabled Light in the loaded scenes lights the 3-D view; without one,
// a default sun shines from above and behind the viewer's left shoulder.
//   {"name": "Sun", "rotation": [50, -30, 0], "components": [{"type": "Light", "intensity": 1.1}]}

#include "engine/math/color.h"
#include "engine/object/component.h"
#include "engine/object/reflection.h"

namespace engine {

class Light : public Behaviour {
    VH_COMPONENT(Light, Behaviour)
public:
    Color color = Color::white();
    float intensity = 1;

    // The first enabled Light in the current world, or null.
    static Light* main();

    static void reflect(ClassBuilder<Light>& c);
};

} // namespace engine
