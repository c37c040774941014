/*
 * Turns the world as one camera sees it into a FrameList. gatherFrame sets the view and light
 * first, then the sun's shadow box, which is fitted from both, and last walks the renderers and
 * effects, testing them against those frustums. Gatherer makes one RenderItem for each renderer,
 * and its add decides whether the item is kept and for which uses. Order and commands are left
 * empty here: this step collects and does not sort items or make draws.
 */
#include "render/frame/gather.h"

#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/world/world.h"
#include "physics/terrain_collider.h"
#include "render/assets/material.h"
#include "render/assets/mesh.h"
#include "render/camera.h"
#include "render/effects/effects.h"
#include "render/light.h"
#include "render/render_settings.h"
#include "render/render_texture.h"
#include "render/renderers/mesh_renderer.h"
#include "render/renderers/skinned_mesh_renderer.h"
#include "render/renderers/terrain_renderer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Round meshes seen fewer pixels across than this are drawn from their coarse variant: at 24
// pixels its outline strays from the fine one's by under half a pixel.
constexpr float coarseBelowPixels = 24;

// The columns are the object's axes taken into the world with their scale, so a negative scale
// shows up as a negative determinant in Gatherer::add.
Matrix4x4 modelOf(const Transform& t) {
    return Matrix4x4::fromAxes(t.TransformVector({1, 0, 0}), t.TransformVector({0, 1, 0}),
                               t.TransformVector({0, 0, 1}), t.position());
}

void makeView(RenderView& v, const Camera& camera, int width, int height, bool flipY) {
    const Transform& eye = camera.transform();
    v.position = eye.position();
    v.right = eye.right();
    v.up = eye.up();
    v.forward = eye.forward();
    v.view = Matrix4x4::view(v.position, v.right, v.up, v.forward);
    const float nearPlane = std::max(camera.nearClipPlane, 0.001f);
    // The far plane is kept a little beyond the near one: the perspective divides by their
    // difference, which must not be 0.
    const float farPlane = std::max(camera.farClipPlane, nearPlane * 1.001f);
    v.projection =
        Matrix4x4::perspective(camera.fieldOfView, static_cast<float>(width) / static_cast<float>(height),
                               nearPlane, farPlane, flipY);
    v.viewProjection = v.projection * v.view;
    // Cut from the combined matrix, so its planes are in world space and can be tested against
    // items' world boxes directly.
    v.frustum = Frustum::fromViewProjection(v.viewProjection);
    v.width = width;
    v.height = height;
    v.flipY = flipY;
    v.clear = camera.clearFlags;
    v.clearColor = camera.backgroundColor;
    v.fieldOfView = camera.fieldOfView;
}

void makeLighting(Lighting& l) {
    static const RenderSettings defaults;
    const RenderSettings* settings = RenderSettings::main();
    if (!settings) settings = &defaults;
    // The sun used when the world has no main light; a Light replaces both its direction and its
    // colour.
    l.sunDirection = Quaternion::Euler(50, -30, 0) * Vector3::forward();
    l.sunColor = Color::white();
    if (const Light* light = Light::main()) {
        l.sunDirection = light->transform().forward();
        l.sunColor = light->color * light->intensity;
    }
    l.ambient = settings->ambientLight;
    l.sky = settings->skyColor;
    l.horizon = settings->horizonColor;
    l.fog = settings->fog;
    l.fogColor = settings->fogColor;
    l.fogRange = {settings->fogStartDistance, settings->fogEndDistance};
    l.clouds = settings->clouds;
}

// The sun's view: an orthographic box round the sphere holding the camera's view out to the
// shadows' reach, reaching back towards the sun for casters behind it, moved in whole texels
// so that shadow edges do not crawl as the camera moves.
void makeShadowView(ShadowView& s, const RenderView& view, const Lighting& light, const FrameOptions& options,
                    float nearPlane) {
    s.enabled = true;
    s.size = options.shadowSize;
    // The slice reaches at least twice the near plane's distance, so it keeps some depth whatever
    // reach the options ask for.
    const float reach = std::max(options.shadowReach, nearPlane * 2);
    s.reach = reach;
    const float tanY = std::tan(view.fieldOfView * 0.5f * 3.14159265f / 180.0f);
    const float tanX = tanY * static_cast<float>(view.width) / static_cast<float>(view.height);
    // The sphere through the far corners of the slice, centred on the view's axis.
    const float farHalf2 = (tanX * tanX + tanY * tanY) * reach * reach;
    // The point on the axis as far from the eye as from the far corners, capped at the far plane
    // for wide views. For a square 60° view and a reach of 100, farHalf2 is about 6,667, so the
    // depth is 83.3 and so is the radius.
    const float centreDepth = std::min(reach, (reach * reach + farHalf2) / (2 * reach));
    const float radius = std::sqrt((reach - centreDepth) * (reach - centreDepth) + farHalf2);
    Vector3 centre = view.position + view.forward * centreDepth;
    const Vector3 forward = light.sunDirection.normalized();
    // With the sun almost straight up or down, the usual up would be nearly parallel to it and
    // their cross product close to zero, so another axis is used.
    const Vector3 up0 = std::abs(forward.y) > 0.99f ? Vector3{0, 0, 1} : Vector3{0, 1, 0};
    const Vector3 right = Vector3::Cross(up0, forward).normalized();
    const Vector3 up = Vector3::Cross(forward, right);
    // Metres a texel: a radius of 83.3 on 2048 texels gives about 0.081. The radius depends on
    // field of view, aspect and reach but not on where the camera looks, so this step stays
    // constant as it turns, as the snapping needs.
    const float texel = 2 * radius / static_cast<float>(s.size);
    auto snap = [&](float v) { return std::floor(v / texel) * texel; };
    const float x = snap(Vector3::Dot(centre, right)), y = snap(Vector3::Dot(centre, up));
    // Not snapped: moving along the light changes depth, not which texel a point falls on.
    const float z = Vector3::Dot(centre, forward);
    centre = right * x + up * y + forward * z;
    constexpr float behind = 120; // casters up to this far towards the sun throw shadows in
    const Matrix4x4 lightView = Matrix4x4::view(centre, right, up, forward);
    // The near plane lies behind the centre by the radius plus the extra, on the sun's side; the
    // far plane ends with the sphere.
    s.viewProjection = Matrix4x4::orthographic(radius, radius, -radius - behind, radius) * lightView;
    s.frustum = Frustum::fromViewProjection(s.viewProjection);
}

// The state of one walk. It refers to the caller's list, whose view and shadow must be complete
// before the first item is added, since add and pixelsAcross read them.
struct Gatherer {
    FrameList& list;
    const FrameOptions& options;
    uint32_t mask;
    // The pixels one metre covers at one metre's distance: with 1080 rows and a 60° view, 540 /
    // 0.577, about 935.
    float pixelsPerUnitAtOne;

    // About how many pixels across a box is seen (at least its size at its centre's distance).
    float pixelsAcross(const Box& box) const {
        const float size = box.extent.magnitude() * 2,
                    distance = (box.centre - list.view.position).magnitude();
        // The size is the box's diagonal, so the estimate errs towards the fine mesh. One metre at
        // 50 m gives about 19 pixels. A camera inside or close to the box gets a huge number,
        // which also avoids dividing by 0.
        return distance <= size ? 1e9f : size / distance * pixelsPerUnitAtOne;
    }

    // Bit n of the mask stands for layer n, and a disabled renderer is never gathered.
    bool onLayer(const Behaviour& b) const { return b.enabled() && (mask >> b.gameObject()->layer() & 1u); }

    // Keeps the item if the view or the shadow needs it; false if it was left out.
    bool add(RenderItem& item) {
        if (list.view.frustum.mayShow(item.bounds)) item.flags |= RenderItem::InView;
        // Blended items throw no shadow, even if the caller set the flag.
        const bool shadowNeeds = list.shadow.enabled && item.has(RenderItem::CastsShadow) &&
                                 !item.has(RenderItem::Blended) && list.shadow.frustum.mayShow(item.bounds);
        // From here on the flag means that the shadow pass needs this item, not just that its
        // material allows a shadow. The caller's item is changed too, as it is passed by
        // reference.
        if (!shadowNeeds) item.flags &= static_cast<uint8_t>(~RenderItem::CastsShadow);
        if (!item.has(RenderItem::InView) && !shadowNeeds) return false;
        const float det = item.model.determinant3();
        // A negative determinant reverses the winding of the triangles, so culling has to know of
        // it.
        item.mirrored = det < 0;
        const Matrix4x4 normal = item.model.normalMatrix(det);
        // Stored column by column: column 1, row 2 goes to index 5.
        for (int column = 0; column < 3; ++column)
            for (int row = 0; row < 3; ++row)
                item.normal[static_cast<size_t>(column * 3 + row)] = normal.at(row, column);
        // Stores a copy: later changes to the caller's item do not reach the list.
        list.items.push_back(item);
        return true;
    }

    void meshRenderer(MeshRenderer& r) {
        if (!onLayer(r)) return;
        RenderItem item;
        item.model = modelOf(r.transform());
        item.color = r.color;
        item.textureScale = r.textureScale;
        // A render texture wins over an ordinary one when both are set.
        if (r.renderTexture())
            item.texture = r.renderTexture().get();
        else if (r.texture())
            item.texture = r.texture().get();
        item.material = r.material().get();
        item.mesh = &Mesh::primitive(r.mesh);
        // Measured on the fine mesh, before the coarse one may replace it, so culling does not
        // depend on that choice.
        item.bounds = item.mesh->bounds().transformed(item.model);
        // The renderer's own alpha is enough to make an item blended, even with an opaque material
        // or none.
        const bool blended = r.color.a < 1 || (item.material && item.material->blend != BlendMode::Opaque);
        item.flags = blended ? RenderItem::Blended : RenderItem::CastsShadow;
        if (item.material && !item.material->castsShadows)
            item.flags &= static_cast<uint8_t>(~RenderItem::CastsShadow);
        // Cubes and planes keep their mesh at any size; the other shapes switch once they are
        // small on screen.
        if (r.mesh != PrimitiveMesh::Cube && r.mesh != PrimitiveMesh::Plane &&
            pixelsAcross(item.bounds) < coarseBelowPixels)
            item.mesh = &Mesh::primitive(r.mesh, true);
        add(item);
    }

    void skinnedRenderer(SkinnedMeshRenderer& r) {
        // A renderer without a mesh, or whose mesh has no triangles, is passed over without a
        // message.
        if (!onLayer(r) || !r.mesh || r.mesh->data().indices.empty()) return;
        RenderItem item;
        item.model = modelOf(r.transform());
        item.mesh = r.mesh.get();
        item.material = r.material.get();
        item.color = r.color;
        item.bounds = r.localBounds().transformed(item.model);
        const bool blended = r.color.a < 1 || (item.material && item.material->blend != BlendMode::Opaque);
        item.flags = RenderItem::Skinned | (blended ? RenderItem::Blended : 0) |
                     (r.castsShadows && !blended ? RenderItem::CastsShadow : 0);
        // A mesh without skinning data is drawn as a rigid one, and so leaves before the palette
        // is written below.
        if (!r.mesh->skinned()) item.flags &= static_cast<uint8_t>(~RenderItem::Skinned);
        // The index the item will have if add keeps it. The palette is written after that test, so
        // culled soldiers cost no bones.
        const size_t before = list.items.size();
        if (!add(item) || !item.has(RenderItem::Skinned)) return;
        // Each drawn soldier gets the mesh's whole palette; bones it was not given stand still.
        RenderItem& kept = list.items[before];
        const auto bones = r.bones();
        const auto count = static_cast<size_t>(std::max(r.mesh->boneCount(), 1));
        // Palettes lie end to end: with 20 bones each, the first soldier has 0 to 19 and the
        // second starts at 20. The mesh's count sets the length, so extra bones given by the
        // renderer are ignored.
        kept.firstBone = static_cast<uint32_t>(list.bones.size());
        kept.boneCount = static_cast<uint32_t>(count);
        for (size_t i = 0; i < count; ++i) list.bones.push_back(i < bones.size() ? bones[i] : Matrix4x4{});
    }

    void terrainRenderer(TerrainRenderer& r) {
        if (!onLayer(r)) return;
        auto* collider = r.gameObject()->getComponent<TerrainCollider>();
        // The terrain's shape comes from the collider on the same object; until that is loaded
        // there is nothing to draw, and the renderer reports it.
        if (!collider || !collider->loaded()) {
            r.reportMissingTerrain();
            return;
        }
        const Mesh* mesh = r.drawnMesh(*collider);
        if (!mesh) return;
        const Transform& t = r.transform();
        RenderItem item;
        // Terrains turn with their object but are never scaled.
        item.model = Matrix4x4::fromAxes(t.TransformDirection({1, 0, 0}), t.TransformDirection({0, 1, 0}),
                                         t.TransformDirection({0, 0, 1}), t.position());
        item.mesh = mesh;
        item.material = r.material().get();
        item.texture = r.texture().get();
        // The collider's height is used as it stands, matching the unscaled model above.
        item.terrainHeight = {t.position().y, collider->size.y};
        item.bounds = mesh->bounds().transformed(item.model);
        // The ground receives shadows; its hills throwing them is not worth a second pass over it.
        item.flags = RenderItem::Terrain;
        add(item);
    }
};

// The fade scales alpha, and the colours are then multiplied by the result, so glowing particles,
// which add their colour, dim as well. Alpha 0.5 at fade 0.5 gives 0.25.
Color premultiplied(Color c, float fade) {
    const float a = std::clamp(c.a * fade, 0.0f, 1.0f);
    return {c.r * a, c.g * a, c.b * a, a};
}

// The effects the view sees: particles faded over their life (blended ones farthest first),
// decals over the last quarter of theirs.
void gatherEffects(FrameList& list, const Effects& effects) {
    const Frustum& f = list.view.frustum;
    for (const Particle& p : effects.particles()) {
        const float half = p.size * 0.5f;
        if (!f.mayShow({p.position, {half, half, half}})) continue;
        // Falls evenly from 1 to 0 over the life; the small floor keeps a life of 0 from dividing
        // by 0.
        const float fade = 1 - std::clamp(p.age / std::max(p.life, 1e-3f), 0.0f, 1.0f);
        EffectQuad q{p.position, p.size, premultiplied(p.color, fade), {}};
        (p.blend == BlendMode::Additive ? list.glow : list.particles).push_back(q);
    }
    const Vector3 eye = list.view.position;
    // Each blended particle is laid over those behind it, so the far ones must come first. Glow
    // needs no sorting, as sums do not depend on order.
    std::sort(list.particles.begin(), list.particles.end(), [&](const EffectQuad& a, const EffectQuad& b) {
        return (a.position - eye).sqrMagnitude() > (b.position - eye).sqrMagnitude();
    });
    for (const Decal& d : effects.decals()) {
        const float half = d.size * 0.5f;
        if (!f.mayShow({d.position, {half, half, half}})) continue;
        // The share of life left. Times 4 and clamped, it stays at 1 until the last quarter: with
        // a life of 20, age 15 still gives 1 and 17.5 gives 0.5.
        const float left = 1 - d.age / std::max(d.life, 1e-3f);
        EffectQuad q{d.position, d.size, premultiplied(d.color, std::clamp(left * 4, 0.0f, 1.0f)), d.normal};
        list.decals.push_back(q);
    }
}

} // namespace

void gatherFrame(FrameList& list, const Camera& camera, int width, int height, bool flipY,
                 const FrameOptions& options) {
    // Empties the vectors but keeps their storage, so a list used again for the next frame seldom
    // has to allocate.
    list.clear();
    makeView(list.view, camera, width, height, flipY);
    makeLighting(list.lighting);
    list.sky = camera.clearFlags == CameraClearFlags::Skybox;
    if (options.shadows && options.shadowSize > 0)
        makeShadowView(list.shadow, list.view, list.lighting, options,
                       std::max(camera.nearClipPlane, 0.001f));
    World* world = World::current();
    // Without a world the list still holds a valid view, light and sky, so the background can be
    // drawn.
    if (!world) return;
    // Made after the view and shadow, which its tests rely on. The last value uses the frame's
    // height, so the coarse meshes follow the target's resolution.
    Gatherer g{list, options, static_cast<uint32_t>(camera.cullingMask),
               static_cast<float>(height) * 0.5f /
                   std::tan(camera.fieldOfView * 0.5f * 3.14159265f / 180.0f)};
    world->forEach<MeshRenderer>([&](MeshRenderer& r) { g.meshRenderer(r); });
    world->forEach<SkinnedMeshRenderer>([&](SkinnedMeshRenderer& r) { g.skinnedRenderer(r); });
    world->forEach<TerrainRenderer>([&](TerrainRenderer& r) { g.terrainRenderer(r); });
    if (const Effects* effects = Effects::current()) gatherEffects(list, *effects);
}

} // namespace engine
