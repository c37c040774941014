/*
 * Translates a PipelineState into GL calls and remembers the last one in current_. reset issues
 * every call and so must come before the first apply, which issues only the calls for fields that
 * differ. This holds only while no other code changes the same GL state between them.
 */
#include "render/gl/detail/gl_pipeline.h"

#include "render/gl/gl_api.h"

namespace engine::detail {

namespace {

void setBlend(BlendMode blend) {
    if (blend == BlendMode::Opaque) {
        glDisable(GL_BLEND);
        return;
    }
    glEnable(GL_BLEND);
    // Colours are premultiplied by their alpha.
    if (blend == BlendMode::Additive)
        glBlendFunc(GL_ONE, GL_ONE);
    else
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

void setDepthTest(DepthTest test) {
    if (test == DepthTest::Off) {
        // With the test disabled GL writes no depth either, whatever depthWrite says.
        glDisable(GL_DEPTH_TEST);
        return;
    }
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(test == DepthTest::Less ? GL_LESS : GL_LEQUAL);
}

void setCull(CullMode cull) {
    if (cull == CullMode::None) {
        glDisable(GL_CULL_FACE);
        return;
    }
    glEnable(GL_CULL_FACE);
    glCullFace(cull == CullMode::Back ? GL_BACK : GL_FRONT);
}

void setColorWrite(bool on) {
    const GLboolean b = on ? GL_TRUE : GL_FALSE;
    glColorMask(b, b, b, b);
}

void setDepthBias(bool on) {
    if (!on) {
        glDisable(GL_POLYGON_OFFSET_FILL);
        return;
    }
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Positive values push a surface away from the viewer: twice its depth slope plus four of the
    // smallest depth steps.
    glPolygonOffset(2.0f, 4.0f);
}

} // namespace

void GlPipeline::reset(const PipelineState& s) {
    setBlend(s.blend);
    setDepthTest(s.depthTest);
    // glClear obeys this mask and the colour mask too, so a clear needs a state with writes on.
    glDepthMask(s.depthWrite ? GL_TRUE : GL_FALSE);
    setCull(s.cull);
    glFrontFace(s.frontCounterClockwise ? GL_CCW : GL_CW);
    setColorWrite(s.colorWrite);
    setDepthBias(s.depthBias);
    current_ = s;
}

void GlPipeline::apply(const PipelineState& s) {
    if (s == current_) return;
    if (s.blend != current_.blend) setBlend(s.blend);
    if (s.depthTest != current_.depthTest) setDepthTest(s.depthTest);
    if (s.depthWrite != current_.depthWrite) glDepthMask(s.depthWrite ? GL_TRUE : GL_FALSE);
    if (s.cull != current_.cull) setCull(s.cull);
    if (s.frontCounterClockwise != current_.frontCounterClockwise)
        glFrontFace(s.frontCounterClockwise ? GL_CCW : GL_CW);
    if (s.colorWrite != current_.colorWrite) setColorWrite(s.colorWrite);
    if (s.depthBias != current_.depthBias) setDepthBias(s.depthBias);
    current_ = s;
}

} // namespace engine::detail
