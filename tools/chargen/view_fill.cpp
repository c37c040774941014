#include "chargen/view_fill.h"

#include "animation/skinning/skinning.h"
#include "chargen/clips/arms_clips.h"
#include "chargen/preview.h"
#include "chargen/rigs.h"
#include "chargen/soldier_mesh.h"

#include <algorithm>

namespace chargen {

namespace {
// Towards the light in the eye's space (x right, y up, z ahead): above, left, a little behind.
const engine::Vector3 ToFill = engine::Vector3{-0.35f, 0.8f, -0.45f}.normalized();
// A face turned from it keeps this much of its colour, one facing it gains a little: the light
// shades without darkening the arms as a whole.
constexpr float TurnedAway = 0.7f, Facing = 1.12f;
} // namespace

animation::ModelMesh filledArmsMesh() {
    animation::ModelMesh mesh = armsMesh();
    const animation::Skeleton skeleton = armsSkeleton();
    animation::Pose pose = skeleton.restPose();
    for (const animation::Clip& clip : armsClips())
        if (clip.name == "idle_0") clip.sample(0, pose);
    std::vector<animation::Affine> model;
    skeleton.modelSpace(pose, model);
    std::vector<engine::Vector3> positions(mesh.vertexCount()), normals(mesh.vertexCount());
    animation::skin(mesh.positions, mesh.normals, mesh.influences, meshPalette(mesh, skeleton, model),
                    positions, normals);
    for (size_t i = 0; i < normals.size(); ++i) {
        const float facing = 0.5f + 0.5f * engine::Vector3::Dot(normals[i].normalized(), ToFill);
        const float keep = TurnedAway + (Facing - TurnedAway) * std::clamp(facing, 0.0f, 1.0f);
        engine::Color& c = mesh.colors[i];
        c = {c.r * keep, c.g * keep, c.b * keep, c.a};
    }
    return mesh;
}

} // namespace chargen
