#pragma once
// Every piece of fixed-function state a draw depends on, as one value. Passes say what they
// need; the backend applies the difference from the last state in one place, so no draw
// inherits a setting some earlier code forgot to put back.

#include "render/assets/material.h"

namespace engine {

enum class DepthTest { Off, Less, LessEqual };
enum class CullMode { None, Back, Front };

struct PipelineState {
    BlendMode blend = BlendMode::Opaque;
    DepthTest depthTest = DepthTest::Less;
    bool depthWrite = true;
    CullMode cull = CullMode::Back;
    // Which winding faces the viewer: it turns with a mirroring model and a flipped picture.
    bool frontCounterClockwise = false;
    bool colorWrite = true;
    // Pushes depth away from the light in the shadow pass, against self-shadowing stripes.
    bool depthBias = false;

    friend bool operator==(const PipelineState&, const PipelineState&) = default;
};

} // namespace engine
