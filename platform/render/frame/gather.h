#pragma once
// The one walk of the world a frame makes: the camera's view, the sun and the render items of
// every mesh, skinned mesh and terrain that the view, or the sun's shadow falling into it, needs.

#include "render/frame/frame_list.h"
#include "render/quality.h"

namespace engine {

class Camera;

struct FrameOptions {
    bool shadows = false;
    int shadowSize = 1024;    // texels a side
    float shadowReach = 60;   // metres from the camera that shadows are drawn to
    bool terrainBlend = true; // terrains blend their second picture in

    static FrameOptions of(const QualityLevel& q) {
        return {q.shadows, q.shadowSize, q.shadowReach, q.terrainBlend};
    }
};

// Fills `list` (cleared first; its storage is kept from frame to frame) with what `camera` sees
// in the current world at width × height. flipY: drawn upside down (rows read back top first).
void gatherFrame(FrameList& list, const Camera& camera, int width, int height, bool flipY,
                 const FrameOptions& options);

// Sorts and batches the gathered items into the passes' draw commands.
void buildPasses(FrameList& list);

} // namespace engine
