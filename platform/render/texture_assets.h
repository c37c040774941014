#pragma once
// Pictures named in scene files. Paths are relative to the asset folder, the folder the scene
// files live in; the runner and the game set it when they choose their scenes folder.

#include "render/texture.h"

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

class Component;

class TextureAssets {
public:
    // Empty (the default) follows SceneManager::sceneDirectory().
    static void setFolder(const std::filesystem::path& folder);
    static std::filesystem::path folder();

    // The texture of a PNG file under the folder. Textures are shared while in use, so many
    // widgets showing one picture hold one texture. Null, with an error logged, when the path
    // is absolute, leaves the folder ("..") or the file cannot be read.
    static std::shared_ptr<Texture2D> loadTexture(const std::string& relativePath);
    // The same for a component's field; on failure the error also names the component and its
    // object ("MeshRenderer on Crate: picture "wall.png" could not be loaded; <consequence>").
    static std::shared_ptr<Texture2D> loadFor(const Component& owner, const std::string& relativePath,
                                              const std::string& consequence);
};

} // namespace engine
