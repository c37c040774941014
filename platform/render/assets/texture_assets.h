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
    // widgets showing one picture hold one texture. Null when the path is absolute, leaves the
    // folder (through ".." or a link to a file outside its real place) or the file cannot be
    // read: with the reason in `why` when given, else with an error logged.
    static std::shared_ptr<Texture2D> loadTexture(const std::string& relativePath,
                                                  std::string* why = nullptr);
    // The same for a component's field; on failure one error names the component, its object
    // and the reason ("MeshRenderer on Crate: picture "wall.png" could not be loaded (no such
    // file); <consequence>").
    static std::shared_ptr<Texture2D> loadFor(const Component& owner, const std::string& relativePath,
                                              const std::string& consequence);
};

} // namespace engine
