#pragma once
// One camera's frame as plain data, filled by one walk of the world (gather) and read by the
// backends pass by pass: the view, the light, every render item the view (or the sun's shadow)
// needs, and the draws each pass makes of them. Nothing here touches the scene or OpenGL, so
// tests check culling, sorting and batching on it without a graphics card.

#include "engine/math/color.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/vector2.h"
#include "render/bounds.h"
#include "render/camera.h"
#include "render/frame/pipeline_state.h"

#include <array>
#include <cstdint>
#include <vector>

namespace engine {

class Mesh;
class Texture;
struct Material;

// The passes, in the order they are drawn.
enum class Pass : uint8_t { Shadow, Opaque, Sky, Transparent, Effects };

struct RenderItem {
    enum Flags : uint8_t {
        CastsShadow = 1,
        Skinned = 2,
        Blended = 4, // drawn in the transparent pass
        InView = 8,  // inside the camera's view (shadow casters may lie outside it)
        Terrain = 16,
    };
    const Mesh* mesh = nullptr;
    const Material* material = nullptr; // null: plain, the vertices' colour times `color`
    const Texture* texture = nullptr;   // a picture over the material's (MeshRenderer's own)
    Matrix4x4 model;
    Box bounds; // in the world
    Color color = Color::white();
    Vector2 textureScale{1, 1};
    Vector2 terrainHeight{0, 1}; // terrain: its origin height and full height, for blending by height
    uint32_t firstBone = 0, boneCount = 0; // skinned: its palette in FrameList::bones
    uint8_t flags = 0;
    bool mirrored = false; // the model turns faces inside out (a negative scale)
    // The model's inverse transpose for normals (3 × 3, by columns): made once, when the item
    // joins the list, for every pass that draws it.
    std::array<float, 9> normal{};
    float sortDistance = 0; // squared, from the camera: nearest point of the box (opaque) or centre

    bool has(Flags f) const { return (flags & f) != 0; }
};

struct RenderView {
    Matrix4x4 view, projection, viewProjection;
    Frustum frustum;
    Vector3 position, right, up, forward;
    int width = 0, height = 0;
    bool flipY = false; // drawn upside down, so rows read back top first
    CameraClearFlags clear = CameraClearFlags::Skybox;
    Color clearColor;
    float fieldOfView = 60;
};

struct Lighting {
    Vector3 sunDirection; // the way the light travels
    Color sunColor = Color::white();
    Color ambient, sky, horizon;
    bool fog = false;
    Color fogColor;
    Vector2 fogRange{100, 1000};
    float clouds = 0; // how much of the sky they cover, 0..1
};

// The sun's view for the shadow map: a box fitted round what the camera sees nearby.
struct ShadowView {
    bool enabled = false;
    int size = 0; // texels a side
    Matrix4x4 viewProjection;
    Frustum frustum;
    float reach = 0; // metres from the camera that shadows are drawn to
};

// A particle or decal as drawn: a square facing the camera (particles) or lying on a surface
// (decals), its colour premultiplied and faded by its age.
struct EffectQuad {
    Vector3 position;
    float size = 0; // metres across
    Color color;
    Vector3 normal; // decals: out of the surface
};

enum class EffectKind : uint8_t { None, Decals, Particles, Glow };

// One draw: a run of items in FrameList::order drawn with one mesh and one program, instanced
// when there are several; in the effects pass, a run of quads of one kind.
struct DrawCommand {
    Pass pass = Pass::Opaque;
    PipelineState state;
    const Mesh* mesh = nullptr;
    uint32_t first = 0, count = 0; // into FrameList::order, or the effect's quads
    EffectKind effect = EffectKind::None;
};

struct FrameList {
    RenderView view;
    Lighting lighting;
    ShadowView shadow;
    bool sky = false;
    std::vector<RenderItem> items;
    std::vector<Matrix4x4> bones;
    std::vector<uint32_t> order; // item indices, pass by pass, as the commands take them
    std::vector<DrawCommand> commands;
    // Effects in view: decals, blended particles farthest first, glowing (added) particles.
    std::vector<EffectQuad> decals, particles, glow;

    const std::vector<EffectQuad>& quads(EffectKind kind) const {
        return kind == EffectKind::Decals ? decals : kind == EffectKind::Glow ? glow : particles;
    }

    void clear() {
        decals.clear();
        particles.clear();
        glow.clear();
        items.clear();
        bones.clear();
        order.clear();
        commands.clear();
        sky = false;
        shadow = {};
    }

    const RenderItem& item(const DrawCommand& c, uint32_t k) const { return items[order[c.first + k]]; }
    // What the commands cost: draw calls and triangles, by pass.
    struct Cost {
        int drawCalls = 0;
        size_t triangles = 0;
    };
    Cost cost(Pass pass) const;
    Cost cost() const;
};

} // namespace engine
