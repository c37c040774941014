#pragma once
// The look of a scene's 3-D view: its sky, the light that comes from everywhere and the haze
// that swallows far objects. Put one on any object of the scene; the first enabled one in the
// loaded scenes is used, and without one the defaults below apply.
//   {"type": "RenderSettings", "skyColor": [0.35, 0.55, 0.85, 1], "fog": true,
//    "fogStartDistance": 100, "fogEndDistance": 900}
//
// The sky fades from horizonColor at the horizon to skyColor straight up; cameras whose
// clearFlags is Skybox clear to it. Fog is linear in distance from the camera: none before
// fogStartDistance, all fogColor from fogEndDistance on. The sun (the main Light) glows in the sky
// and, where the quality tier draws them, clouds drift over it.

#include "engine/math/color.h"
#include "engine/object/component.h"
#include "engine/object/reflection.h"

namespace engine {

class RenderSettings : public Behaviour {
    VH_COMPONENT(RenderSettings, Behaviour)
public:
    Color skyColor{0.36f, 0.56f, 0.86f, 1};
    Color horizonColor{0.74f, 0.83f, 0.92f, 1};
    Color ambientLight{0.38f, 0.40f, 0.45f, 1};
    bool fog = false;
    Color fogColor{0.74f, 0.83f, 0.92f, 1};
    float fogStartDistance = 100;
    float fogEndDistance = 1000;
    // How much of the sky clouds cover, 0 (clear) to 1, where the quality tier draws them.
    float clouds = 0.4f;

    // The first enabled RenderSettings in the current world, or null.
    static RenderSettings* main();

    static void reflect(ClassBuilder<RenderSettings>& c);
};

} // namespace engine
