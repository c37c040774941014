#pragma once
// A backend that draws nothing: it gathers and builds the passes exactly as the GL backend does
// and keeps the frame list, so tests check culling, sorting and batching, and tools count a
// frame's draws and triangles, without a graphics card.

#include "render/frame/frame_list.h"
#include "render/frame/gather.h"

namespace engine {

class Camera;

class NullRenderer {
public:
    FrameOptions options;

    // The frame `camera` would draw at width × height in the current world.
    const FrameList& draw(const Camera& camera, int width, int height) {
        gatherFrame(list_, camera, width, height, false, options);
        buildPasses(list_);
        return list_;
    }
    const FrameList& lastFrame() const { return list_; }

private:
    FrameList list_;
};

} // namespace engine
