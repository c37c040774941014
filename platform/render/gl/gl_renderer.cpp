/*
 * Draws the world as a camera sees it, either into a surface, through a framebuffer of its own
 * that is read back to memory, or into a framebuffer the caller names. A draw clears, gathers the
 * visible items, sets what both mesh programs share, then draws opaque items nearest first, the
 * sky, and transparent items farthest first. Meshes and textures are uploaded on first use and
 * cached; terrains and textures are stamped with the draw number so that stale ones can be
 * dropped. The context must be current for each call, destruction included.
 */
#include "render/gl/gl_renderer.h"

#include "render/gl/detail/gl_meshes.h"
#include "render/gl/detail/gl_shaders.h"
#include "render/gl/gl_program.h"

#include "engine/core/log.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "engine/object/transform.h"
#include "engine/world/world.h"
#include "physics/terrain_collider.h"
#include "render/camera.h"
#include "render/detail/frustum.h"
#include "render/detail/matrix.h"
#include "render/detail/meshes.h"
#include "render/light.h"
#include "render/mesh_renderer.h"
#include "render/render_settings.h"
#include "render/render_texture.h"
#include "render/terrain_renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

namespace {

using detail::GpuMesh;
using detail::Instance;
using detail::MeshProgram;
using detail::skyColumns;
using detail::skyRows;

// Round meshes seen fewer pixels across than this are drawn from their coarse variant: at 24
// pixels its outline strays from the fine one's by under half a pixel.
constexpr float coarseBelowPixels = 24;

// A terrain's mesh with the inputs it was built from; a difference in one of them means a rebuild.
// The colours and texture scale are among them because they go into building the mesh.
struct GpuTerrain {
    Ref<TerrainRenderer> owner;
    uint64_t revision = 0;
    int columns = 0, rows = 0;
    Vector3 size;
    Color low, high;
    Vector2 scale;
    GpuMesh mesh;
    uint64_t lastUse = 0;
};

// An uploaded texture and the content version it was made from.
struct GpuTexture {
    GLuint id = 0;
    uint64_t version = ~0ull;
    int width = 0, height = 0;
    uint64_t lastUse = 0;
};

// What one draw of the scene needs, gathered before any OpenGL call.
struct Item {
    detail::Matrix4 model;
    Color color;
    Vector2 textureScale;
    const Texture* texture = nullptr;
    // Points into the Impl's primitives or its terrain map. Elements of an unordered_map stay put
    // as it grows, and nothing is dropped until the draw has finished with its items.
    GpuMesh* mesh = nullptr;
    detail::Box bounds;               // in the world
    std::pair<float, float> nearness; // squared distances from the camera to the box and its centre
};

Vector3 rgb(Color c) {
    return {c.r, c.g, c.b};
}

} // namespace

// The state behind the renderer: programs, mesh and texture caches, and the framebuffer used for
// surfaces.
struct GlRenderer::Impl {
    // The core profile wants a vertex array bound even for the sky, which reads no attributes;
    // emptyVao is for that. All meshes share the one instanceBuffer.
    GLuint skyProgram = 0, emptyVao = 0, instanceBuffer = 0;
    MeshProgram plain{}, textured{};
    std::vector<Instance> instanceData;
    GLint skyInverse = -1, skySky = -1, skyHorizon = -1, skyCells = -1;
    std::array<GpuMesh, 10> primitives; // the five meshes, then their coarse variants
    std::array<bool, 10> primitiveReady{};
    // Keyed by address, which may later belong to another renderer; the entry's owner tells them
    // apart.
    std::unordered_map<const TerrainRenderer*, GpuTerrain> terrains;
    std::unordered_map<uint64_t, GpuTexture> textures;
    GLuint framebuffer = 0, colorTexture = 0, depthBuffer = 0;
    int framebufferWidth = 0, framebufferHeight = 0;
    uint64_t drawNumber = 0;

    // OpenGL ignores deletion of id 0, so this also serves an Impl whose init stopped halfway.
    ~Impl() {
        for (GpuMesh& m : primitives) m.release();
        for (auto& [key, t] : terrains) t.mesh.release();
        for (auto& [key, t] : textures) glDeleteTextures(1, &t.id);
        if (framebuffer) {
            glDeleteFramebuffers(1, &framebuffer);
            glDeleteTextures(1, &colorTexture);
            glDeleteRenderbuffers(1, &depthBuffer);
        }
        glDeleteVertexArrays(1, &emptyVao);
        glDeleteBuffers(1, &instanceBuffer);
        glDeleteProgram(plain.id);
        glDeleteProgram(textured.id);
        glDeleteProgram(skyProgram);
    }

    // The instance buffer has to exist before the first mesh upload, since each mesh's vertex
    // array records it.
    bool init(std::string& why) {
        if (!plain.make(false, why) || !textured.make(true, why)) return false;
        skyProgram = linkShaderProgram(detail::skyVertexShader, detail::skyFragmentShader, why);
        if (!skyProgram) return false;
        skyCells = glGetUniformLocation(skyProgram, "uCells");
        skyInverse = glGetUniformLocation(skyProgram, "uInverseViewProjection");
        skySky = glGetUniformLocation(skyProgram, "uSky");
        skyHorizon = glGetUniformLocation(skyProgram, "uHorizon");
        glGenVertexArrays(1, &emptyVao);
        glGenBuffers(1, &instanceBuffer);
        return true;
    }

    // `coarse`: the variant with a quarter of the triangles, for a mesh seen small.
    GpuMesh* primitive(PrimitiveMesh kind, bool coarse = false) {
        // The coarse variants fill the second half: kind 2 is slot 2 when fine and slot 7 when
        // coarse.
        const auto index = static_cast<size_t>(kind) + (coarse ? primitives.size() / 2 : 0);
        if (!primitiveReady[index]) {
            primitives[index].upload(detail::primitiveMesh(kind, coarse), instanceBuffer);
            primitiveReady[index] = true;
        }
        return &primitives[index];
    }

    // Gives the terrain's mesh, rebuilt if its collider or look changed, or null when the collider
    // has no height field. The collider is refreshed first so that the shape compared is the
    // current one.
    GpuMesh* terrain(TerrainRenderer& renderer, TerrainCollider& collider) {
        collider.refreshIfChanged();
        const ShapeDescription shape = collider.describeShape();
        if (shape.kind != ShapeDescription::Kind::HeightField || !shape.heights) return nullptr;
        GpuTerrain& t = terrains[&renderer];
        // A new entry has no vertex array yet, so it is always built.
        if (t.owner.get() != &renderer || t.revision != shape.revision || t.columns != shape.columns ||
            t.rows != shape.rows || t.size != shape.size || t.low != renderer.color ||
            t.high != renderer.peakColor || t.scale != renderer.textureScale || !t.mesh.vao) {
            t.mesh.upload(detail::terrainMesh(*shape.heights, shape.columns, shape.rows, shape.size,
                                              renderer.color, renderer.peakColor, renderer.textureScale),
                          instanceBuffer);
            t.owner = Ref<TerrainRenderer>(&renderer);
            t.revision = shape.revision;
            t.columns = shape.columns;
            t.rows = shape.rows;
            t.size = shape.size;
            t.low = renderer.color;
            t.high = renderer.peakColor;
            t.scale = renderer.textureScale;
        }
        t.lastUse = drawNumber;
        return &t.mesh;
    }

    // The texture on the GPU, uploaded again when its pixels changed.
    GLuint texture(const Texture& source) {
        GpuTexture& t = textures[source.serial()];
        t.lastUse = drawNumber;
        // An id of 0 forces the first upload; after that a matching version returns without
        // binding the texture.
        if (t.id && t.version == source.contentVersion()) return t.id;
        if (!t.id) glGenTextures(1, &t.id);
        glBindTexture(GL_TEXTURE_2D, t.id);
        const bool point = source.filterMode == FilterMode::Point;
        // The linear filter reads mipmaps, so it depends on the ones generated below; without them
        // the texture would be incomplete. The point filter needs none.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, point ? GL_NEAREST : GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, point ? GL_NEAREST : GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        // A surface holds 0xAARRGGBB words, which BGRA with the reversed packed type reads
        // correctly on either byte order. One without pixels yet is shown as opaque black.
        if (auto* surface = dynamic_cast<const RenderTexture*>(&source)) {
            const uint32_t* pixels = surface->pixelsIfAny();
            std::vector<uint32_t> blank;
            if (!pixels) {
                blank.assign(static_cast<size_t>(source.width()) * static_cast<size_t>(source.height()),
                             0xFF000000u);
                pixels = blank.data();
            }
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, source.width(), source.height(), 0, GL_BGRA,
                         GL_UNSIGNED_INT_8_8_8_8_REV, pixels);
        } else {
            // Takes a texture that is no RenderTexture to be a Texture2D; a third kind would need
            // its own branch before this cast.
            const auto& picture = static_cast<const Texture2D&>(source);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, source.width(), source.height(), 0, GL_RGBA,
                         GL_UNSIGNED_BYTE, picture.GetPixels32().data());
        }
        if (!point) glGenerateMipmap(GL_TEXTURE_2D);
        t.version = source.contentVersion();
        t.width = source.width();
        t.height = source.height();
        return t.id;
    }

    // Forgets terrains and textures not drawn for a while (their owners are likely gone).
    void forgetUnused() {
        // Counted in draws, not in time, so two cameras use it up twice as fast. Sweeps come at
        // multiples of 64: a texture last used in draw 100 survives the sweep at 640 and goes at
        // 704, being 604 draws old.
        static constexpr uint64_t keep = 600;
        for (auto it = terrains.begin(); it != terrains.end();)
            if (!it->second.owner || drawNumber - it->second.lastUse > keep) {
                it->second.mesh.release();
                it = terrains.erase(it);
            } else {
                ++it;
            }
        for (auto it = textures.begin(); it != textures.end();)
            if (drawNumber - it->second.lastUse > keep) {
                glDeleteTextures(1, &it->second.id);
                it = textures.erase(it);
            } else {
                ++it;
            }
    }

    void ensureFramebuffer(int width, int height) {
        // One framebuffer serves all surfaces, so drawing to two sizes in turn reallocates it each
        // time.
        if (framebuffer && width == framebufferWidth && height == framebufferHeight) return;
        if (!framebuffer) {
            glGenFramebuffers(1, &framebuffer);
            glGenTextures(1, &colorTexture);
            glGenRenderbuffers(1, &depthBuffer);
        }
        // The colour goes to a texture so that drawInto can load a surface's old pixels into it.
        // New storage has undefined contents until it is cleared or loaded.
        glBindTexture(GL_TEXTURE_2D, colorTexture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colorTexture, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer);
        framebufferWidth = width;
        framebufferHeight = height;
    }

    void draw(const Camera& camera, int width, int height, bool flipY);
};

void GlRenderer::Impl::draw(const Camera& camera, int width, int height, bool flipY) {
    ++drawNumber;
    const Transform& eye = camera.transform();
    const Vector3 position = eye.position();
    const Vector3 right = eye.right(), up = eye.up(), forward = eye.forward();
    // The inverse of the camera's pose: its axes become the rows, and the move is undone along
    // each of them. With the camera at (0, 0, -10) looking along +z, the world's origin lands at
    // view z = 10, so depth is positive in front.
    detail::Matrix4 view = detail::Matrix4::fromAxes(
        {right.x, up.x, forward.x}, {right.y, up.y, forward.y}, {right.z, up.z, forward.z},
        {-Vector3::Dot(right, position), -Vector3::Dot(up, position), -Vector3::Dot(forward, position)});
    // The near plane is kept above zero and the far plane beyond it, or the projection would
    // divide by zero.
    const float nearPlane = std::max(camera.nearClipPlane, 0.001f);
    const float farPlane = std::max(camera.farClipPlane, nearPlane * 1.001f);
    const detail::Matrix4 projection = detail::Matrix4::perspective(
        camera.fieldOfView, static_cast<float>(width) / static_cast<float>(height), nearPlane, farPlane,
        flipY);
    const detail::Matrix4 viewProjection = projection * view;
    const detail::Frustum frustum = detail::Frustum::fromViewProjection(viewProjection);
    // About how many pixels across a box is seen (at least its size at its centre's distance).
    const float pixelsPerUnitAtOne =
        static_cast<float>(height) * 0.5f / std::tan(camera.fieldOfView * 0.5f * 3.14159265f / 180.0f);
    // The box's diagonal stands for its size. At a height of 1080 and a 60 degree field, one unit
    // at distance 1 spans about 935 pixels, so a diagonal of 2 at distance 100 gives about 19,
    // under the coarse limit.
    auto pixelsAcross = [&](const detail::Box& box) {
        const float size = box.extent.magnitude() * 2, distance = (box.centre - position).magnitude();
        // A camera within one diagonal of the centre counts as very close, which also rules out
        // dividing by zero.
        return distance <= size ? 1e9f : size / distance * pixelsPerUnitAtOne;
    };
    // Wholly outside the view: left out. The rest is kept with its box in the world.
    auto seen = [&](Item& item) {
        // Stores the box as well as testing it, so the item's mesh and model must be set before
        // the call.
        item.bounds = item.mesh->bounds.transformed(item.model);
        return frustum.mayShow(item.bounds);
    };

    RenderSettings defaults;
    const RenderSettings* settings = RenderSettings::main();
    if (!settings) settings = &defaults;

    glViewport(0, 0, width, height);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    // glClear obeys the depth mask, so writing must be on before the depth is cleared.
    glDepthMask(GL_TRUE);
    switch (camera.clearFlags) {
    case CameraClearFlags::Skybox:
    case CameraClearFlags::SolidColor: {
        // A solid colour keeps its alpha (premultiplied, as surfaces are read back).
        const Color c = camera.clearFlags == CameraClearFlags::SolidColor ? camera.backgroundColor
                                                                          : settings->horizonColor;
        // The sky case is opaque, and its horizon colour is painted over later by the sky grid.
        const float alpha =
            camera.clearFlags == CameraClearFlags::SolidColor ? std::clamp(c.a, 0.0f, 1.0f) : 1;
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

    // What the camera sees: meshes and terrains on its layers, opaque ones first.
    std::vector<Item> opaque, transparent;
    World* world = World::current();
    const uint32_t mask = static_cast<uint32_t>(camera.cullingMask);
    if (world) {
        world->forEach<MeshRenderer>([&](MeshRenderer& r) {
            if (!r.enabled() || !(mask >> r.gameObject()->layer() & 1u)) return;
            const Transform& t = r.transform();
            Item item;
            // TransformVector gives the axes with the object's scale in them, unlike the terrain's
            // axes below.
            item.model = detail::Matrix4::fromAxes(t.TransformVector({1, 0, 0}), t.TransformVector({0, 1, 0}),
                                                   t.TransformVector({0, 0, 1}), t.position());
            item.color = r.color;
            item.textureScale = r.textureScale;
            // A render texture wins over a picture; with neither, the pointer stays null and the
            // plain program is used.
            if (r.renderTexture())
                item.texture = r.renderTexture().get();
            else if (r.texture())
                item.texture = r.texture().get();
            item.mesh = primitive(r.mesh);
            // Culling uses the fine mesh. A swap to the coarse one below keeps this box.
            if (!seen(item)) return;
            if (r.mesh != PrimitiveMesh::Cube && r.mesh != PrimitiveMesh::Plane &&
                pixelsAcross(item.bounds) < coarseBelowPixels)
                item.mesh = primitive(r.mesh, true);
            (r.color.a < 1 ? transparent : opaque).push_back(item);
        });
        world->forEach<TerrainRenderer>([&](TerrainRenderer& r) {
            if (!r.enabled() || !(mask >> r.gameObject()->layer() & 1u)) return;
            auto* collider = r.gameObject()->getComponent<TerrainCollider>();
            if (!collider || !collider->loaded()) {
                r.reportMissingTerrain();
                return;
            }
            const Transform& t = r.transform();
            Item item;
            // Terrains turn with their object but are never scaled.
            item.model =
                detail::Matrix4::fromAxes(t.TransformDirection({1, 0, 0}), t.TransformDirection({0, 1, 0}),
                                          t.TransformDirection({0, 0, 1}), t.position());
            item.color = Color::white();
            item.textureScale = {1, 1};
            item.texture = r.texture().get();
            item.mesh = terrain(r, *collider);
            // Terrains join the opaque items whatever the alpha of their colours.
            if (item.mesh && seen(item)) opaque.push_back(item);
        });
    }

    // Used when the world has no main light. The vector is the way the light travels; the shader
    // negates it.
    Vector3 lightDirection = Quaternion::Euler(50, -30, 0) * Vector3::forward();
    Color lightColor = Color::white();
    if (const Light* light = Light::main()) {
        lightDirection = light->transform().forward();
        lightColor = light->color * light->intensity;
    }

    const Vector3 ambient = rgb(settings->ambientLight);
    // Uniform values belong to a program, so both need them. The plain one comes last and is left
    // in use, which `current` below relies on. Where a variant has no such uniform its location is
    // -1, and OpenGL ignores the call.
    for (const MeshProgram* program : {&textured, &plain}) {
        const MeshProgram& u = *program;
        glUseProgram(u.id);
        glUniformMatrix4fv(u.viewProjection, 1, GL_FALSE, viewProjection.m.data());
        glUniform3f(u.lightDirection, lightDirection.x, lightDirection.y, lightDirection.z);
        glUniform3f(u.lightColor, lightColor.r, lightColor.g, lightColor.b);
        glUniform3f(u.ambient, ambient.x, ambient.y, ambient.z);
        glUniform3f(u.cameraPosition, position.x, position.y, position.z);
        glUniform3f(u.fogColor, settings->fogColor.r, settings->fogColor.g, settings->fogColor.b);
        glUniform2f(u.fogRange, settings->fogStartDistance, settings->fogEndDistance);
        glUniform1i(u.fog, settings->fog ? 1 : 0);
        glUniform1i(u.texture, 0);
    }
    const MeshProgram* current = &plain; // in use
    // Switches programs when the wanted one is not already in use; code that calls glUseProgram
    // directly must reset `current`.
    auto use = [&](const MeshProgram& program) -> const MeshProgram& {
        if (current != &program) glUseProgram(program.id);
        current = &program;
        return program;
    };
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);

    // Outward faces run one way on screen; a mirroring model or the flipped picture turns them.
    auto frontFace = [&](const Item& item) {
        // A plain model is clockwise in an upright picture and counterclockwise in a flipped one;
        // a mirrored model in a flipped picture is turned twice and is clockwise again.
        glFrontFace((item.model.determinant3() < 0) != flipY ? GL_CCW : GL_CW);
    };
    auto drawOne = [&](const Item& item) {
        const MeshProgram& u = use(item.texture ? textured : plain);
        glUniform1i(u.instanced, 0);
        glUniformMatrix4fv(u.model, 1, GL_FALSE, item.model.m.data());
        glUniformMatrix4fv(u.normalMatrix, 1, GL_FALSE, item.model.normalMatrix().m.data());
        glUniform4f(u.color, item.color.r, item.color.g, item.color.b, item.color.a);
        glUniform2f(u.textureScale, item.textureScale.x, item.textureScale.y);
        if (item.texture) {
            // The bind is needed even so, because texture() returns a cached id without binding
            // it.
            glBindTexture(GL_TEXTURE_2D, texture(*item.texture));
            // Surfaces keep their top row first; pictures their bottom row.
            glUniform1i(u.flipV, dynamic_cast<const RenderTexture*>(item.texture) ? 1 : 0);
        }
        frontFace(item);
        glBindVertexArray(item.mesh->vao);
        glDrawElements(GL_TRIANGLES, item.mesh->count, GL_UNSIGNED_INT, nullptr);
    };
    // Untextured copies of one mesh facing one way go in one instanced draw: a software renderer
    // pays for every draw call. Batches keep the order of their nearest member.
    // In order (blended surfaces), a batch takes only the copies that follow one another.
    auto drawItems = [&](const std::vector<Item>& items, bool inOrder) {
        // Marks items already drawn in an earlier batch, which can reach past items it skipped.
        std::vector<bool> done(items.size(), false);
        for (size_t i = 0; i < items.size(); ++i) {
            if (done[i]) continue;
            const Item& first = items[i];
            if (first.texture) {
                drawOne(first);
                continue;
            }
            // The front face is set once per draw call, so mirrored and unmirrored copies cannot
            // share one.
            const bool mirrored = first.model.determinant3() < 0;
            instanceData.clear();
            for (size_t j = i; j < items.size(); ++j) {
                const Item& item = items[j];
                // For meshes A, B, A the opaque pass skips B and makes two draws, A twice and then
                // B. The ordered pass stops at B and makes three, since blending the second A
                // before B would change the picture.
                if (done[j] || item.texture || item.mesh != first.mesh ||
                    (item.model.determinant3() < 0) != mirrored) {
                    if (inOrder) break;
                    continue;
                }
                done[j] = true;
                const detail::Matrix4 normal = item.model.normalMatrix();
                Instance copy;
                copy.model = item.model.m;
                copy.color = {item.color.r, item.color.g, item.color.b, item.color.a};
                // Takes the upper 3 by 3 part column by column, the order in which the mat3
                // attribute reads its locations.
                for (int column = 0; column < 3; ++column)
                    for (int row = 0; row < 3; ++row)
                        copy.normal[static_cast<size_t>(column * 3 + row)] = normal.at(row, column);
                instanceData.push_back(copy);
            }
            const MeshProgram& u = use(plain);
            glUniform1i(u.instanced, 1);
            frontFace(first);
            glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
            // Replaces the whole store for each batch, so earlier draws keep their data while the
            // vertex arrays, which refer to the buffer by id, see the new copies.
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceData.size() * sizeof(Instance)),
                         instanceData.data(), GL_STREAM_DRAW);
            glBindVertexArray(first.mesh->vao);
            glDrawElementsInstanced(GL_TRIANGLES, first.mesh->count, GL_UNSIGNED_INT, nullptr,
                                    static_cast<GLsizei>(instanceData.size()));
        }
    };
    // Nearest first, by the nearest point of each box (a ground the camera stands over comes
    // before a building's wall beside it, whatever their centres): a software renderer then
    // skips most hidden pixels.
    for (Item& item : opaque)
        item.nearness = {item.bounds.sqrDistanceTo(position), (item.bounds.centre - position).sqrMagnitude()};
    // The pair compares nearest points first and lets the centres settle ties, as between two
    // boxes that both hold the camera.
    std::sort(opaque.begin(), opaque.end(),
              [](const Item& x, const Item& y) { return x.nearness < y.nearness; });
    drawItems(opaque, false);
    if (camera.clearFlags == CameraClearFlags::Skybox) {
        // The sky from the view's rays; the inverse of the projection-view through the camera's axes.
        detail::Matrix4 inverseView = detail::Matrix4::fromAxes(right, up, forward, position);
        // Written out directly, for a projection that makes clip z = A * z + B and clip w = z.
        // View z is then clip w, and view w = 1 is (clip z - A * clip w) / B, which gives the last
        // three entries. A projection of another shape would need a general inverse.
        detail::Matrix4 inverseProjection;
        inverseProjection.m.fill(0);
        inverseProjection.at(0, 0) = 1.0f / projection.at(0, 0);
        inverseProjection.at(1, 1) = 1.0f / projection.at(1, 1);
        inverseProjection.at(2, 3) = 1;
        inverseProjection.at(3, 2) = 1.0f / projection.at(2, 3);
        inverseProjection.at(3, 3) = -projection.at(2, 2) / projection.at(2, 3);
        const detail::Matrix4 inverse = inverseView * inverseProjection;
        // At the far plane, behind everything drawn: only the pixels nothing covers are shaded.
        glDepthMask(GL_FALSE);
        // The grid lies at depth 1, the value the depth buffer is cleared to, so GL_LESS would
        // reject all of it.
        glDepthFunc(GL_LEQUAL);
        // The front face is still whatever the last mesh needed, which could cull the grid.
        glDisable(GL_CULL_FACE);
        glUseProgram(skyProgram);
        glUniformMatrix4fv(skyInverse, 1, GL_FALSE, inverse.m.data());
        const Color sky = settings->skyColor, horizon = settings->horizonColor;
        glUniform3f(skySky, sky.r, sky.g, sky.b);
        glUniform3f(skyHorizon, horizon.r, horizon.g, horizon.b);
        glUniform2i(skyCells, skyColumns, skyRows);
        glBindVertexArray(emptyVao);
        // The shader makes the corners from the vertex number alone: 16 * 48 cells of 6 vertices
        // are 4608.
        glDrawArrays(GL_TRIANGLES, 0, skyColumns * skyRows * 6);
        // The transparent items must be tested with GL_LESS again, and depth writing must be back
        // on for later clears.
        glDepthFunc(GL_LESS);
        glDepthMask(GL_TRUE);
    }

    if (!transparent.empty()) {
        current = nullptr; // the sky's program is in use
        glEnable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        // The shaders give premultiplied colours, so the source is added as it is: at alpha 0.5
        // the result is the source plus half of what lies behind.
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Still tested against the opaque depth, but not written, so a transparent item does not
        // cut away another drawn after it.
        glDepthMask(GL_FALSE);
        // Farthest first, by their centres, so that nearer ones blend over farther ones.
        for (Item& item : transparent) item.nearness = {(item.bounds.centre - position).sqrMagnitude(), 0.0f};
        // Stable, so items at equal distances keep the order they were gathered in.
        std::stable_sort(transparent.begin(), transparent.end(),
                         [](const Item& x, const Item& y) { return x.nearness.first > y.nearness.first; });
        drawItems(transparent, true);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    glBindVertexArray(0);
    glDisable(GL_CULL_FACE);
    // Runs last because the items above point into the caches it trims.
    if (drawNumber % 64 == 0) forgetUnused();
}

GlRenderer::GlRenderer() : impl_(std::make_unique<Impl>()) {}
// Defaulted here, where Impl is complete, since its unique_ptr must be able to delete it.
GlRenderer::~GlRenderer() = default;

// Needs a current context to query. Versions count as ten times major plus minor, so 33 is 3.3;
// OpenGL ES is refused whatever its version.
std::unique_ptr<GlRenderer> GlRenderer::create(std::string& why) {
    if (epoxy_gl_version() < 33 || epoxy_is_desktop_gl() == 0) {
        why = "OpenGL 3.3 core is not available (the context offers version " +
              std::to_string(epoxy_gl_version() / 10) + "." + std::to_string(epoxy_gl_version() % 10) + ")";
        return nullptr;
    }
    std::unique_ptr<GlRenderer> renderer(new GlRenderer());
    // On failure the half-made renderer is destroyed here, while the context is still current.
    if (!renderer->impl_->init(why)) return nullptr;
    return renderer;
}

void GlRenderer::drawInto(const Camera& camera, RenderTexture& target) {
    const int w = target.width(), h = target.height();
    impl_->ensureFramebuffer(w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, impl_->framebuffer);
    // The shared framebuffer may still hold another camera's picture, so flags that keep the old
    // colour must load this surface's own pixels.
    if (camera.clearFlags == CameraClearFlags::Depth || camera.clearFlags == CameraClearFlags::Nothing) {
        // Start from what the surface holds; rows top first match the flipped picture.
        glBindTexture(GL_TEXTURE_2D, impl_->colorTexture);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, w, h, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, target.pixels());
    }
    // Drawn upside down because glReadPixels starts at the bottom row: the surface then receives
    // its top row first, with no reversing pass.
    impl_->draw(camera, w, h, true);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    // Waits until the drawing is finished, so the surface's pixels are complete on return.
    glReadPixels(0, 0, w, h, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, target.pixels());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    target.markDrawn();
}

// Draws upright, as OpenGL's bottom-first rows expect, and leaves the given framebuffer bound.
// Depth testing works only if that framebuffer has a depth buffer.
void GlRenderer::drawToFramebuffer(const Camera& camera, unsigned framebuffer, int width, int height) {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    impl_->draw(camera, width, height, false);
}

} // namespace engine
