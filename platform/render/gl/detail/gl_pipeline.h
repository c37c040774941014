#pragma once

// The one place GL's fixed-function state is set: a PipelineState is applied as the difference
// from the last one applied. Internal to drawing: includes GL.

#include "render/frame/pipeline_state.h"

namespace engine::detail {

class GlPipeline {
public:
    // Sets every piece of state, whatever was there (at the start of a picture: other code,
    // the window's canvas layer, may have changed it).
    void reset(const PipelineState& state);
    void apply(const PipelineState& state);
    const PipelineState& current() const { return current_; }

private:
    PipelineState current_;
};

} // namespace engine::detail
