/*
 * Draws a camera's view with GL, into a framebuffer or back into a surface's pixels. gatherFrame
 * fills the frame list and buildPasses its commands; the shadow map is drawn first because the
 * surfaces after it sample it, then come the clear and the remaining commands in list order. Large
 * views may go through an offscreen scene target that is smoothed or stretched into the real one.
 * Programs, meshes and textures are made on first use, and the latter two are dropped after many
 * draws without use. All of it needs the renderer's context current.
 */
#include "render/gl/gl_renderer.h"

#include "render/frame/gather.h"
#include "render/gl/detail/gl_effects.h"
#include "render/gl/detail/gl_meshes.h"
#include "render/gl/detail/gl_pipeline.h"
#include "render/gl/detail/gl_post.h"
#include "render/gl/detail/gl_shaders.h"
#include "render/gl/detail/gl_sky.h"
#include "render/gl/detail/gl_textures.h"

#include "engine/world/time.h"
#include "render/assets/material.h"
#include "render/assets/mesh.h"
#include "render/camera.h"
#include "render/render_texture.h"

#include "render/gl/gl_api.h"
#include "render/gl/gl_profile.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

namespace {

using detail::GpuMesh;
using detail::Instance;
using detail::MeshProgram;

Vector3 rgb(Color c) {
    return {c.r, c.g, c.b};
}

// The tint and texture scale are folded into the per-copy data, so copies in one instanced call
// can differ in colour without a change of uniforms.
detail::Instance instanceOf(const RenderItem& item, Color tint, Vector2 uvScale) {
    Instance copy;
    copy.model = item.model.m;
    const Color c = item.color * tint;
    copy.color = {c.r, c.g, c.b, c.a};
    copy.normal = item.normal;
    copy.uvScale = {uvScale.x, uvScale.y};
    return copy;
}

} // namespace

// Owns the GL objects and the state carried from one draw to the next. The frame list and instance
// array are reused, so they hold only the latest view or command.
struct GlRenderer::Impl {
    // Keyed by feature bits; an entry with id 0 marks a program that did not build.
    std::unordered_map<uint32_t, MeshProgram> programs;
    detail::GlSky sky;
    // One instance buffer serves every mesh: gpuMesh hands it to each upload, and drawCommand
    // refills it before each call.
    GLuint instanceBuffer = 0, boneBuffer = 0;
    std::vector<Instance> instanceData;
    std::unordered_map<uint64_t, GpuMesh> meshes;
    detail::GlTextures textures;
    detail::GlPipeline pipeline;
    detail::SceneTarget scene;
    detail::GlEffects effects;
    detail::SceneTarget readback{
        detail::SceneTarget::Pixels::Cairo}; // drawInto's: read back as surfaces keep them
    GLuint shadowFramebuffer = 0, shadowTexture = 0;
    int shadowSize = 0;
    // True only once the current view's shadow map is complete; drawCommand reads it to choose the
    // Shadowed feature.
    bool shadowDrawn = false;
    // Counts views, not frames, and is the clock by which meshes and textures age.
    uint64_t drawNumber = 0;
    FrameList list;
    FrameOptions options;
    GlRenderer::Totals totals;
    // The first failure is kept until takeProgramError collects it; later ones do not overwrite
    // it.
    std::string programError;

    // Runs before the members' own destructors and needs the context current. GL ignores the name
    // 0 in these deletes, so a renderer whose init stopped early can be destroyed too.
    ~Impl() {
        for (auto& [key, m] : meshes) m.release();
        if (shadowFramebuffer) {
            glDeleteFramebuffers(1, &shadowFramebuffer);
            glDeleteTextures(1, &shadowTexture);
        }
        glDeleteBuffers(1, &instanceBuffer);
        glDeleteBuffers(1, &boneBuffer);
        for (auto& [key, p] : programs) glDeleteProgram(p.id);
    }

    bool init(std::string& why) {
        // The plainest programs are made now, so that a driver that cannot build them says so at once.
        if (!program(0, why) || !sky.make(why)) return false;
        glGenBuffers(1, &instanceBuffer);
        glGenBuffers(1, &boneBuffer);
        glBindBuffer(GL_UNIFORM_BUFFER, boneBuffer);
        // Sized once; drawCommand only writes parts of it, so the palettes of all copies in one
        // command must fit in paletteBones matrices together.
        glBufferData(GL_UNIFORM_BUFFER, static_cast<GLsizeiptr>(detail::paletteBones * sizeof(Matrix4x4)),
                     nullptr, GL_STREAM_DRAW);
        glBindBuffer(GL_UNIFORM_BUFFER, 0);
        return true;
    }

    // The program with these features, made on first use; null if it does not build.
    MeshProgram* program(uint32_t features, std::string& why) {
        auto it = programs.find(features);
        // A failed program is not compiled again on each draw: its entry is found, null comes back
        // and `why` stays as it was.
        if (it != programs.end()) return it->second.id ? &it->second : nullptr;
        // Map entries do not move when others are added, so the returned pointer stays valid while
        // the entry exists.
        MeshProgram& p = programs[features];
        if (!p.make(features, why)) return nullptr;
        return &p;
    }

    GpuMesh& gpuMesh(const Mesh& mesh) {
        GpuMesh& m = meshes[mesh.serial()];
        m.lastUse = drawNumber;
        // Uploads on first use, when there is no vertex array yet, and again when the mesh's
        // revision has moved on.
        if (!m.vao || m.revision != mesh.revision()) m.upload(mesh, instanceBuffer);
        return m;
    }

    // Forgets meshes not drawn for a while (their owners are likely gone).
    void forgetUnused() {
        // Counted in draws: with two views a frame, 600 draws are 300 frames.
        static constexpr uint64_t keep = 600;
        for (auto it = meshes.begin(); it != meshes.end();)
            if (drawNumber - it->second.lastUse > keep) {
                it->second.release();
                it = meshes.erase(it);
            } else {
                ++it;
            }
        textures.forgetUnused(drawNumber, keep);
    }

    // Keeps the framebuffer and texture names for good and only gives the texture new storage when
    // the size changes.
    void ensureShadowMap(int size) {
        if (shadowFramebuffer && size == shadowSize) return;
        if (!shadowFramebuffer) {
            glGenFramebuffers(1, &shadowFramebuffer);
            glGenTextures(1, &shadowTexture);
        }
        glBindTexture(GL_TEXTURE_2D, shadowTexture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT,
                     GL_UNSIGNED_INT, nullptr);
        // Compared in the sampler, filtered: each tap is a 2 × 2 blend of lit and shadowed.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        // The sampler yields 1 where the compared depth is at or before the stored one, which
        // means lit.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture, 0);
        // There is no colour attachment, and desktop GL counts a framebuffer as incomplete if its
        // draw or read buffer names a missing one. Both settings belong to the framebuffer, so it
        // must be bound here.
        const GLenum none = GL_NONE;
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
        shadowSize = size;
    }

    void draw(const Camera& camera, unsigned target, int width, int height, bool flipY);
    // Called by draw but not by drawShadowPassOnly, so the totals cover whole pictures only and
    // add up until resetTotals.
    void count() {
        const FrameList::Cost all = list.cost(), shadow = list.cost(Pass::Shadow);
        ++totals.pictures;
        totals.drawCalls += all.drawCalls;
        totals.triangles += all.triangles;
        totals.shadowDrawCalls += shadow.drawCalls;
        totals.shadowTriangles += shadow.triangles;
    }
    void drawShadowPass();
    void clearView();
    void drawCommand(const DrawCommand& command);
    void setFrameUniforms(const MeshProgram& p, bool shadowPass) const;
};

// glUniform calls act on the program in use, so glUseProgram must come first. The values are sent
// for every command, since each program keeps its own uniforms.
void GlRenderer::Impl::setFrameUniforms(const MeshProgram& p, bool shadowPass) const {
    const Lighting& l = list.lighting;
    glUniformMatrix4fv(p.viewProjection, 1, GL_FALSE,
                       (shadowPass ? list.shadow.viewProjection : list.view.viewProjection).m.data());
    // A depth-only draw needs positions alone, so light and fog are skipped.
    if (shadowPass) return;
    const Vector3 eye = list.view.position, ambient = rgb(l.ambient);
    glUniform3f(p.lightDirection, l.sunDirection.x, l.sunDirection.y, l.sunDirection.z);
    glUniform3f(p.lightColor, l.sunColor.r, l.sunColor.g, l.sunColor.b);
    glUniform3f(p.ambient, ambient.x, ambient.y, ambient.z);
    glUniform3f(p.cameraPosition, eye.x, eye.y, eye.z);
    glUniform3f(p.fogColor, l.fogColor.r, l.fogColor.g, l.fogColor.b);
    glUniform2f(p.fogRange, l.fogRange.x, l.fogRange.y);
    glUniform1i(p.fog, l.fog ? 1 : 0);
    // The same matrix the shadow pass drew with, so a surface point looks up the place where its
    // own depth was written.
    if (p.features & detail::Shadowed) {
        glUniformMatrix4fv(p.shadowMatrix, 1, GL_FALSE, list.shadow.viewProjection.m.data());
    }
}

// The first item stands for all copies: material, texture, terrain heights and bone count are read
// from it alone, so items may share a command only if they agree on these. Per copy, only the
// model, colour, normal data and bones differ.
void GlRenderer::Impl::drawCommand(const DrawCommand& command) {
    const RenderItem& first = list.item(command, 0);
    const bool shadowPass = command.pass == Pass::Shadow;
    const Material* material = first.material;
    uint32_t features = first.has(RenderItem::Skinned) ? uint32_t{detail::Skinned} : 0u;
    const Texture* albedo = nullptr;
    Vector2 uvScale = first.textureScale;
    if (shadowPass) {
        features |= detail::DepthOnly;
    } else {
        // An item's own texture wins over its material's, and then the material's uvScale is not
        // applied. Otherwise the scales multiply: an item's 2 × 1 with a material's 3 × 4 gives 6
        // × 4.
        if (first.texture) {
            albedo = first.texture;
            features |= detail::Textured;
        } else if (material && material->albedo) {
            albedo = material->albedo.get();
            if (first.has(RenderItem::Terrain) && options.terrainBlend && material->terrain.picture)
                features |= detail::TerrainBlend;
            else
                features |=
                    material->mapping == TextureMapping::World ? detail::WorldMapped : detail::Textured;
            uvScale = Vector2{uvScale.x * material->uvScale.x, uvScale.y * material->uvScale.y};
        }
        // Shadow commands never get this feature, as they would sample the map they are writing.
        if (shadowDrawn) features |= detail::Shadowed;
    }
    std::string why;
    MeshProgram* p = program(features, why);
    // The command is skipped and the rest of the picture is still drawn.
    if (!p) {
        if (programError.empty()) programError = why; // reported by the caller once
        return;
    }
    glUseProgram(p->id);
    setFrameUniforms(*p, shadowPass);
    if (albedo) {
        glActiveTexture(GL_TEXTURE0);
        // The unit is selected before textures.bind runs, because an upload or filter change binds
        // to whichever unit is active.
        glBindTexture(GL_TEXTURE_2D, textures.bind(*albedo, drawNumber));
        // Surfaces keep their top row first; pictures their bottom row.
        glUniform1i(p->flipV, dynamic_cast<const RenderTexture*>(albedo) ? 1 : 0);
        // The floor keeps a zero or negative tile size from reaching the shader.
        glUniform1f(p->tileSize, material ? std::max(material->tileSize, 0.01f) : 1.0f);
        if (features & detail::TerrainBlend) {
            const Material::TerrainBlend& t = material->terrain;
            glActiveTexture(GL_TEXTURE1);
            glBindTexture(GL_TEXTURE_2D, textures.bind(*t.picture, drawNumber));
            glUniform2f(p->terrainHeight, first.terrainHeight.x, first.terrainHeight.y);
            glUniform4f(p->terrainBlend, t.highFrom, t.highTo, t.steepFrom, t.steepTo);
            // Back to unit 0, so that later uploads do not displace the texture bound to this one.
            glActiveTexture(GL_TEXTURE0);
        }
    }
    if (features & detail::Shadowed) {
        glActiveTexture(GL_TEXTURE3);
        glBindTexture(GL_TEXTURE_2D, shadowTexture);
        glActiveTexture(GL_TEXTURE0);
    }
    // Colour does not matter to the shadow pass, so its copies get a neutral tint.
    const Color tint = material && !shadowPass ? material->color : Color::white();
    instanceData.clear();
    for (uint32_t k = 0; k < command.count; ++k)
        instanceData.push_back(instanceOf(list.item(command, k), tint, uvScale));
    if (features & detail::Skinned) {
        // The copies' palettes one after another, as the program indexes them.
        glBindBuffer(GL_UNIFORM_BUFFER, boneBuffer);
        // Palettes are packed without gaps: with 30 bones each, copy 2 starts at matrix 60. That
        // holds only if every copy has the first item's bone count, the one stride the program is
        // told.
        GLintptr offset = 0;
        for (uint32_t k = 0; k < command.count; ++k) {
            const RenderItem& item = list.item(command, k);
            const auto bytes = static_cast<GLsizeiptr>(item.boneCount * sizeof(Matrix4x4));
            glBufferSubData(GL_UNIFORM_BUFFER, offset, bytes, list.bones.data() + item.firstBone);
            offset += bytes;
        }
        glBindBufferBase(GL_UNIFORM_BUFFER, 0, boneBuffer);
        glUniform1i(p->boneCount, static_cast<GLint>(first.boneCount));
    }
    pipeline.apply(command.state);
    // Fetched before the bindings below, since a first or changed mesh is uploaded inside and that
    // may bind other buffers.
    GpuMesh& mesh = gpuMesh(*command.mesh);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    // Giving the buffer new storage lets the driver keep the old data for draws still under way
    // instead of waiting for them. The name stays the same, so vertex arrays that refer to it
    // remain valid.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceData.size() * sizeof(Instance)),
                 instanceData.data(), GL_STREAM_DRAW);
    glBindVertexArray(mesh.vao);
    glDrawElementsInstanced(GL_TRIANGLES, mesh.count, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(instanceData.size()));
}

void GlRenderer::Impl::drawShadowPass() {
    // Cleared first, so a view without shadows does not sample the map of an earlier one.
    shadowDrawn = false;
    if (!list.shadow.enabled) return;
    ensureShadowMap(list.shadow.size);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer);
    glViewport(0, 0, shadowSize, shadowSize);
    pipeline.apply(PipelineState{}); // depth writes on before the clear
    // Cleared before the scissor is enabled, or the border would keep old depths. With a 1024 map,
    // casters then reach texels 1 to 1022 only.
    glClear(GL_DEPTH_BUFFER_BIT);
    // Points past the map's edges read its edge texels: a border left clear keeps them lit,
    // instead of stretching the shadows at the edges out over the far hills.
    glEnable(GL_SCISSOR_TEST);
    glScissor(1, 1, shadowSize - 2, shadowSize - 2);
    for (const DrawCommand& c : list.commands)
        if (c.pass == Pass::Shadow) drawCommand(c);
    glDisable(GL_SCISSOR_TEST);
    shadowDrawn = true;
}

// Clears obey the depth write mask, so the default pipeline state must be applied before this is
// called, as draw does.
void GlRenderer::Impl::clearView() {
    const RenderView& v = list.view;
    switch (v.clear) {
    case CameraClearFlags::Skybox:
    case CameraClearFlags::SolidColor: {
        // A solid colour keeps its alpha (premultiplied, as surfaces are read back).
        const bool solid = v.clear == CameraClearFlags::SolidColor;
        // The skybox case clears to the horizon colour, opaque, and the sky pass draws over it.
        const Color c = solid ? v.clearColor : list.lighting.horizon;
        const float alpha = solid ? std::clamp(c.a, 0.0f, 1.0f) : 1;
        // Full red at alpha 0.5 clears to (0.5, 0, 0, 0.5).
        glClearColor(c.r * alpha, c.g * alpha, c.b * alpha, alpha);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        break;
    }
    case CameraClearFlags::Depth:
        glClear(GL_DEPTH_BUFFER_BIT);
        break;
    case CameraClearFlags::Nothing:
        break;
    }
}

// Draws one view from start to finish. The quality level is read anew each time, so a changed tier
// applies from the next view on.
void GlRenderer::Impl::draw(const Camera& camera, unsigned target, int width, int height, bool flipY) {
    ++drawNumber;
    const QualityLevel quality = RenderQuality::level();
    options = FrameOptions::of(quality);
    textures.setMaxSide(quality.textureSide);
    textures.setTrilinear(quality.trilinear);
    // A large picture that replaces what was there may be drawn smaller and stretched, or
    // smoothed on its way to the target; displays and views drawn over others go straight in.
    const bool replaces =
        camera.clearFlags == CameraClearFlags::Skybox || camera.clearFlags == CameraClearFlags::SolidColor;
    // The area counts, not the sides: 480 × 480 is 230400 pixels, just as 640 × 360 is, and
    // qualifies.
    const bool large = width * height >= 640 * 360;
    const bool offscreen = replaces && large && (quality.renderScale < 1 || quality.antialiasing);
    int drawWidth = width, drawHeight = height;
    unsigned drawTarget = target;
    if (offscreen) {
        // 1280 × 720 at a scale of 0.75 is drawn at 960 × 540; the lower clamp and the minimum of
        // 1 keep the target from vanishing.
        const float s = std::clamp(quality.renderScale, 0.25f, 1.0f);
        drawWidth = std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * s)));
        drawHeight = std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * s)));
        scene.ensure(drawWidth, drawHeight);
        drawTarget = scene.framebuffer();
    }
    // Gathered with the size really drawn, which can be smaller than the target's.
    gatherFrame(list, camera, drawWidth, drawHeight, flipY, options);
    buildPasses(list);
    count();
    pipeline.reset(PipelineState{});
    drawShadowPass();
    // The shadow pass leaves its own framebuffer, viewport and pipeline state behind, so all three
    // are set again before the clear.
    glBindFramebuffer(GL_FRAMEBUFFER, drawTarget);
    glViewport(0, 0, drawWidth, drawHeight);
    pipeline.apply(PipelineState{});
    clearView();
    for (const DrawCommand& c : list.commands) {
        if (c.pass == Pass::Shadow) continue;
        if (c.pass == Pass::Sky) {
            pipeline.apply(c.state);
            sky.draw(list, quality.clouds, Time::time());
        } else if (c.pass == Pass::Effects) {
            pipeline.apply(c.state);
            std::string why;
            if (!effects.draw(list, c, why) && programError.empty()) programError = why;
        } else {
            drawCommand(c);
        }
    }
    glBindVertexArray(0);
    // Left as other GL code (the window's canvas layer) expects to find it.
    pipeline.reset(PipelineState{.depthTest = DepthTest::Off, .cull = CullMode::None});
    if (offscreen) {
        std::string why;
        // Smoothing is tried only where the tier asks for it. If it fails, the plain resolve still
        // fills the target and the reason is kept for takeProgramError.
        if (!quality.antialiasing || !scene.smoothInto(target, width, height, why))
            scene.resolve(target, width, height);
        if (!why.empty() && programError.empty()) programError = why;
    }
    glActiveTexture(GL_TEXTURE0);
    // Sweeping every 64th draw spares the other draws the walk over both maps, so something unused
    // may outlast the 600 draws by up to 63.
    if (drawNumber % 64 == 0) forgetUnused();
}

GlRenderer::GlRenderer() : impl_(std::make_unique<Impl>()) {}
// Defined here, where Impl is complete, because unique_ptr must see the whole type to delete it.
GlRenderer::~GlRenderer() = default;

// The context is checked before any GL object is made. When init fails, the renderer goes out of
// scope and frees what it had already created.
std::unique_ptr<GlRenderer> GlRenderer::create(std::string& why) {
    if (!glprofile::contextSupported(why)) return nullptr;
    std::unique_ptr<GlRenderer> renderer(new GlRenderer());
    if (!renderer->impl_->init(why)) return nullptr;
    return renderer;
}

// The reference stays good for the renderer's lifetime, but the next draw overwrites what it
// shows.
const FrameList& GlRenderer::lastFrame() const {
    return impl_->list;
}

const GlRenderer::Totals& GlRenderer::totals() const {
    return impl_->totals;
}

void GlRenderer::resetTotals() {
    impl_->totals = {};
}

// Runs the gathering and the shadow pass without a picture. glFinish holds the return until the
// GPU is done, so the time around the call includes its work.
void GlRenderer::drawShadowPassOnly(const Camera& camera, int width, int height) {
    Impl& d = *impl_;
    ++d.drawNumber;
    d.options = FrameOptions::of(RenderQuality::level());
    gatherFrame(d.list, camera, width, height, false, d.options);
    buildPasses(d.list);
    d.pipeline.reset(PipelineState{});
    d.drawShadowPass();
    d.pipeline.reset(PipelineState{.depthTest = DepthTest::Off, .cull = CullMode::None});
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glFinish();
}

// Hands the message over and empties the slot, so that the next failure can be recorded.
std::string GlRenderer::takeProgramError() {
    return std::exchange(impl_->programError, {});
}

// Draws into an own framebuffer and copies the result to the surface. glReadPixels gives the
// bottom row first, so the picture is drawn flipped and its rows land top first, as surfaces keep
// them.
void GlRenderer::drawInto(const Camera& camera, RenderTexture& target) {
    const int w = target.width(), h = target.height();
    detail::SceneTarget& readback = impl_->readback;
    readback.ensure(w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, readback.framebuffer());
    if (camera.clearFlags == CameraClearFlags::Depth || camera.clearFlags == CameraClearFlags::Nothing) {
        // Start from what the surface holds; rows top first match the flipped picture.
        glBindTexture(GL_TEXTURE_2D, readback.colorTexture());
        glprofile::texSubImageBgraExact(0, 0, w, h, target.pixels());
    }
    impl_->draw(camera, readback.framebuffer(), w, h, true);
    // draw can end with another framebuffer bound, and the read takes whatever is bound for
    // reading.
    glBindFramebuffer(GL_FRAMEBUFFER, readback.framebuffer());
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glprofile::readPixelsBgra(w, h, target.pixels());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    target.markDrawn();
}

// Unflipped, since GL framebuffers keep the bottom row first; the caller owns the framebuffer, and
// 0 is the context's default one.
void GlRenderer::drawToFramebuffer(const Camera& camera, unsigned framebuffer, int width, int height) {
    impl_->draw(camera, framebuffer, width, height, false);
}

} // namespace engine
