#pragma once
// Rigs and skinned meshes named in scene files, by path under the scenes folder (the folder
// pictures are read from, render/assets/texture_assets.h), loaded once and shared while in use: every
// soldier of a level holds the same rig and the same mesh on the graphics card.

#include "animation/rig.h"
#include "animation/skinning/model_mesh.h"

#include <memory>
#include <string>

namespace engine {
class Component;
class Mesh;
struct Material;
} // namespace engine

namespace animation {

// A skinned mesh ready to draw, with its bones by joint name.
struct SkinnedAsset {
    std::shared_ptr<const engine::Mesh> mesh;
    std::vector<MeshBone> bones;
};

class AnimationAssets {
public:
    // Null, with an error naming the file and what is wrong with it, when the path leaves the
    // folder or the file cannot be read or is not a rig (a mesh).
    static std::shared_ptr<const Rig> loadRig(const std::string& relativePath);
    static std::shared_ptr<const SkinnedAsset> loadMesh(const std::string& relativePath);
    // A material showing a picture by the mesh's texture coordinates, shared by picture; null,
    // with an error, for a picture that cannot be loaded.
    static std::shared_ptr<const engine::Material> loadMaterial(const std::string& picturePath);

    // Forgets what is loaded (what is in use stays alive with its users).
    static void clear();
};

} // namespace animation
