/*
 * Turns paths under the scenes folder into shared rigs, skinned meshes and materials. A rig or
 * mesh request goes through readAsset, which checks the path and reads the text, then through the
 * cache, and only on a miss through the parser. A material is looked up first and otherwise built
 * around a loaded texture. The caches hold weak pointers, so an asset lives as long as its users
 * and is built anew once they are gone.
 */
#include "animation/animation_assets.h"

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "render/assets/material.h"
#include "render/assets/mesh.h"
#include "render/assets/texture_assets.h"
#include "render/texture.h"

#include <map>

namespace animation {

namespace {
// An entry does not keep its asset alive. An expired one stays in the map until its key is loaded
// again or clear runs.
template <class T> using Cache = std::map<std::string, std::weak_ptr<const T>, std::less<>>;

// One map for each asset type, made at the first call, so a rig and a mesh with the same key
// cannot be mixed up.
template <class T> Cache<T>& cache() {
    static Cache<T> loaded;
    return loaded;
}

// The file's text under the scenes folder, with its key for the caches; none, with an error,
// for a path that leaves the folder or a file that cannot be read.
std::optional<std::pair<std::string, std::string>> readAsset(const std::string& relativePath,
                                                             const char* what) {
    const auto inside = engine::pathInsideFolder(relativePath);
    if (!inside) {
        engine::Log::error(std::string(what) + " path \"" + relativePath +
                           "\" must be relative to the scenes folder and stay inside it");
        return std::nullopt;
    }
    const std::filesystem::path path = engine::TextureAssets::folder() / *inside;
    std::optional<std::string> text = engine::readFile(path);
    if (!text) {
        engine::Log::error(std::string(what) + " \"" + relativePath + "\" could not be read from " +
                           path.string());
        return std::nullopt;
    }
    return std::make_pair(path.generic_string(), std::move(*text));
}

// Null both for a key never loaded and for an asset whose last user has gone, so callers treat the
// two alike and load.
template <class T> std::shared_ptr<const T> cached(const std::string& key) {
    auto it = cache<T>().find(key);
    return it == cache<T>().end() ? nullptr : it->second.lock();
}

// Gathers the model's parallel arrays into one record a vertex. They are indexed unchecked, so
// each must hold vertexCount entries.
engine::MeshData meshData(const ModelMesh& m) {
    engine::MeshData data;
    data.vertices.reserve(m.vertexCount());
    for (size_t i = 0; i < m.vertexCount(); ++i) {
        engine::MeshVertex v;
        v.position = m.positions[i];
        v.normal = m.normals[i];
        v.uv = m.uvs[i];
        v.color = m.colors[i];
        v.joints = m.influences[i].joints;
        v.weights = m.influences[i].weights;
        data.vertices.push_back(v);
    }
    data.indices = m.triangles;
    return data;
}
} // namespace

std::shared_ptr<const Rig> AnimationAssets::loadRig(const std::string& relativePath) {
    // Keyed by the whole path: the folder follows the scene directory, which may change.
    const auto file = readAsset(relativePath, "rig");
    if (!file) return nullptr;
    // A hit saves the parsing but not the reading: the text is already in hand, since the key
    // comes with it.
    if (auto rig = cached<Rig>(file->first)) return rig;
    std::string error;
    std::optional<Rig> rig = readRig(file->second, error);
    if (!rig) {
        engine::Log::error("rig \"" + relativePath + "\": " + error);
        return nullptr;
    }
    auto shared = std::make_shared<const Rig>(std::move(*rig));
    // Reached only after a successful parse, so a file that failed is tried again at the next
    // request. The assignment also replaces an expired entry.
    cache<Rig>()[file->first] = shared;
    return shared;
}

std::shared_ptr<const SkinnedAsset> AnimationAssets::loadMesh(const std::string& relativePath) {
    const auto file = readAsset(relativePath, "mesh");
    if (!file) return nullptr;
    if (auto mesh = cached<SkinnedAsset>(file->first)) return mesh;
    std::string error;
    std::optional<ModelMesh> model = readModelMesh(file->second, error);
    if (!model) {
        engine::Log::error("mesh \"" + relativePath + "\": " + error);
        return nullptr;
    }
    auto mesh = std::make_shared<engine::Mesh>(meshData(*model), engine::VertexLayout::Skinned, relativePath);
    // Tested before the mesh is cached, so one that cannot be drawn is never handed out later as a
    // hit.
    if (const std::string problem = mesh->problem(); !problem.empty()) {
        engine::Log::error("mesh \"" + relativePath + "\" cannot be drawn: " + problem);
        return nullptr;
    }
    // The bones are moved out of the model, which must not be read for them after this; the vertex
    // data was copied above.
    auto shared =
        std::make_shared<const SkinnedAsset>(SkinnedAsset{std::move(mesh), std::move(model->bones)});
    cache<SkinnedAsset>()[file->first] = shared;
    return shared;
}

std::shared_ptr<const engine::Material> AnimationAssets::loadMaterial(const std::string& picturePath) {
    // The folder is part of the key, so the same picture name under another scene directory gets
    // its own material.
    const std::string key = (engine::TextureAssets::folder() / picturePath).generic_string();
    if (auto material = cached<engine::Material>(key)) return material;
    auto texture = engine::TextureAssets::loadTexture(picturePath);
    if (!texture) return nullptr;
    texture->filterMode = engine::FilterMode::Trilinear; // soldiers are seen from afar
    auto material = std::make_shared<engine::Material>();
    material->name = picturePath;
    material->albedo = texture;
    cache<engine::Material>()[key] = material;
    return material;
}

void AnimationAssets::clear() {
    cache<Rig>().clear();
    cache<SkinnedAsset>().clear();
    cache<engine::Material>().clear();
}

} // namespace animation
