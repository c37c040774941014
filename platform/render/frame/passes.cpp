#include "render/assets/mesh.h"
#include "render/frame/gather.h"

#include <algorithm>
#include <unordered_map>

namespace engine {

namespace {

// The most copies one instanced draw takes: skinned ones are bounded by their palettes, which
// share one uniform block of this many bones.
constexpr uint32_t paletteCapacity = 256;
constexpr uint32_t maxInstances = 1024;

uint32_t instanceLimit(const RenderItem& item) {
    if (!item.has(RenderItem::Skinned)) return maxInstances;
    return std::max<uint32_t>(1, paletteCapacity / std::max<uint32_t>(item.boneCount, 1));
}

// Items that one instanced draw can take together.
// Flags that make no difference to how an item is drawn.
constexpr uint8_t drawFlags = static_cast<uint8_t>(~RenderItem::InView);

bool sameDraw(const RenderItem& a, const RenderItem& b, bool shadowPass) {
    if (a.mesh != b.mesh || a.mirrored != b.mirrored || (a.flags & drawFlags) != (b.flags & drawFlags) ||
        a.boneCount != b.boneCount)
        return false;
    if (shadowPass) return true; // depth only: the look does not matter
    return a.material == b.material && a.texture == b.texture && !a.has(RenderItem::Terrain);
}

struct BatchKey {
    const void* mesh;
    const void* material;
    const void* texture;
    uint32_t flags; // the item's flags, mirroring and bone count packed
    friend bool operator==(const BatchKey&, const BatchKey&) = default;
};
struct BatchKeyHash {
    size_t operator()(const BatchKey& k) const {
        size_t h = std::hash<const void*>()(k.mesh);
        h = h * 31 + std::hash<const void*>()(k.material);
        h = h * 31 + std::hash<const void*>()(k.texture);
        return h * 31 + k.flags;
    }
};

BatchKey keyOf(const RenderItem& item, bool shadowPass) {
    const uint32_t packed = (item.flags & drawFlags) | (item.mirrored ? 1u << 8 : 0u) | item.boneCount << 9;
    if (shadowPass) return {item.mesh, nullptr, nullptr, packed};
    // Terrains are drawn one by one: each has its own heights to blend by.
    return {item.mesh, item.material,
            item.has(RenderItem::Terrain) ? static_cast<const void*>(&item) : item.texture, packed};
}

PipelineState stateFor(Pass pass, const RenderItem& item, bool flipY) {
    PipelineState s;
    s.frontCounterClockwise = item.mirrored != flipY;
    switch (pass) {
    case Pass::Shadow:
        s.colorWrite = false;
        s.depthBias = true;
        s.frontCounterClockwise = item.mirrored; // the sun's view is never flipped
        break;
    case Pass::Transparent:
        s.blend = item.material && item.material->blend == BlendMode::Additive ? BlendMode::Additive
                                                                               : BlendMode::Transparent;
        s.depthWrite = false;
        break;
    default:
        break;
    }
    return s;
}

// Groups the items (already in drawing order) into instanced draws. Out of order (opaque and
// shadow passes) every copy joins its key's first batch, which keeps the place of its nearest
// member; in order (blended surfaces) a batch takes only copies that follow one another.
class Batcher {
public:
    Batcher(FrameList& list, Pass pass) : list_(list), pass_(pass) {}

    void run(const std::vector<uint32_t>& items, bool inOrder) {
        const bool shadow = pass_ == Pass::Shadow;
        batches_.clear();
        open_.clear();
        for (uint32_t index : items) {
            const RenderItem& item = list_.items[index];
            if (inOrder) {
                if (!batches_.empty()) {
                    Batch& last = batches_.back();
                    const RenderItem& first = list_.items[last.members.front()];
                    if (sameDraw(first, item, shadow) && last.members.size() < instanceLimit(item)) {
                        last.members.push_back(index);
                        continue;
                    }
                }
                batches_.push_back({{index}});
                continue;
            }
            const BatchKey key = keyOf(item, shadow);
            auto [at, fresh] = open_.try_emplace(key, batches_.size());
            if (!fresh && batches_[at->second].members.size() >= instanceLimit(item)) {
                at->second = batches_.size(); // full: a new batch takes the next copies
                fresh = true;
            }
            if (fresh)
                batches_.push_back({{index}});
            else
                batches_[at->second].members.push_back(index);
        }
        for (const Batch& b : batches_) {
            DrawCommand c;
            c.pass = pass_;
            const RenderItem& first = list_.items[b.members.front()];
            c.state = stateFor(pass_, first, list_.view.flipY);
            c.mesh = first.mesh;
            c.first = static_cast<uint32_t>(list_.order.size());
            c.count = static_cast<uint32_t>(b.members.size());
            list_.order.insert(list_.order.end(), b.members.begin(), b.members.end());
            list_.commands.push_back(c);
        }
    }

private:
    struct Batch {
        std::vector<uint32_t> members;
    };
    FrameList& list_;
    Pass pass_;
    std::vector<Batch> batches_;
    std::unordered_map<BatchKey, size_t, BatchKeyHash> open_;
};

} // namespace

void buildPasses(FrameList& list) {
    list.order.clear();
    list.commands.clear();
    const Vector3 eye = list.view.position;
    std::vector<uint32_t> shadow, opaque, transparent;
    for (uint32_t i = 0; i < list.items.size(); ++i) {
        RenderItem& item = list.items[i];
        if (item.has(RenderItem::CastsShadow) && list.shadow.enabled) shadow.push_back(i);
        if (!item.has(RenderItem::InView)) continue;
        if (item.has(RenderItem::Blended)) {
            item.sortDistance = (item.bounds.centre - eye).sqrMagnitude();
            transparent.push_back(i);
        } else {
            item.sortDistance = item.bounds.sqrDistanceTo(eye);
            opaque.push_back(i);
        }
    }
    // Nearest first, by the nearest point of each box (a ground the camera stands over comes
    // before a building's wall beside it, whatever their centres): hidden pixels are then
    // skipped. Ties go by centre, then by the order gathered, so the picture never flickers.
    auto nearer = [&](uint32_t a, uint32_t b) {
        const RenderItem &x = list.items[a], &y = list.items[b];
        if (x.sortDistance != y.sortDistance) return x.sortDistance < y.sortDistance;
        const float cx = (x.bounds.centre - eye).sqrMagnitude(), cy = (y.bounds.centre - eye).sqrMagnitude();
        return cx != cy ? cx < cy : a < b;
    };
    std::sort(opaque.begin(), opaque.end(), nearer);
    // Farthest first, by their centres, so that nearer ones blend over farther ones.
    std::stable_sort(transparent.begin(), transparent.end(), [&](uint32_t a, uint32_t b) {
        return list.items[a].sortDistance > list.items[b].sortDistance;
    });
    Batcher(list, Pass::Shadow).run(shadow, false);
    Batcher(list, Pass::Opaque).run(opaque, false);
    if (list.sky) {
        DrawCommand sky;
        sky.pass = Pass::Sky;
        // At the far plane, behind everything drawn: only the pixels nothing covers are shaded.
        sky.state.depthTest = DepthTest::LessEqual;
        sky.state.depthWrite = false;
        sky.state.cull = CullMode::None;
        sky.first = static_cast<uint32_t>(list.order.size());
        list.commands.push_back(sky);
    }
    Batcher(list, Pass::Transparent).run(transparent, true);
    // Decals lie on what was drawn; particles float in front, blended ones before the glow.
    for (EffectKind kind : {EffectKind::Decals, EffectKind::Particles, EffectKind::Glow}) {
        const auto& quads = list.quads(kind);
        if (quads.empty()) continue;
        DrawCommand c;
        c.pass = Pass::Effects;
        c.effect = kind;
        c.count = static_cast<uint32_t>(quads.size());
        c.state.blend = kind == EffectKind::Glow ? BlendMode::Additive : BlendMode::Transparent;
        c.state.depthWrite = false;
        c.state.depthTest = DepthTest::LessEqual;
        c.state.cull = CullMode::None;
        list.commands.push_back(c);
    }
}

FrameList::Cost FrameList::cost(Pass pass) const {
    Cost c;
    for (const DrawCommand& d : commands) {
        if (d.pass != pass) continue;
        ++c.drawCalls;
        if (d.mesh) c.triangles += d.mesh->triangleCount() * d.count;
    }
    return c;
}

FrameList::Cost FrameList::cost() const {
    Cost c;
    for (const DrawCommand& d : commands) {
        ++c.drawCalls;
        if (d.mesh) c.triangles += d.mesh->triangleCount() * d.count;
    }
    return c;
}

} // namespace engine
