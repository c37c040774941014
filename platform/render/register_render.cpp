/*
 * Registers the engine's own classes first, then the render components, which scene files can from
 * then on create.
 */
#include "render/render.h"

#include "engine/world/engine_classes.h"

namespace engine {

void registerRenderClasses() {
    registerEngineClasses();
    registerClass<Camera>();
    registerClass<MeshRenderer>();
    registerClass<TerrainRenderer>();
    registerClass<SkinnedMeshRenderer>();
    registerClass<Light>();
    registerClass<RenderSettings>();
}

} // namespace engine
