/*
 * Turns picture paths into shared textures. A path is checked, resolved to a file under the asset
 * folder and looked up in a cache, and the PNG is read only when no live texture is found there.
 * The cache holds weak references, so it keeps no texture alive by itself.
 */
#include "render/assets/texture_assets.h"

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "engine/scene/scene_manager.h"

#include <map>

namespace engine {

namespace {
std::filesystem::path& folderSetting() {
    static std::filesystem::path folder;
    return folder;
}
std::map<std::string, std::weak_ptr<Texture2D>, std::less<>>& cache() {
    static std::map<std::string, std::weak_ptr<Texture2D>, std::less<>> loaded;
    return loaded;
}
} // namespace

void TextureAssets::setFolder(const std::filesystem::path& folder) {
    folderSetting() = folder;
    // Textures in use stay with their holders, but the next load of the same file reads it again
    // into a second texture.
    cache().clear();
}

// Unset, it follows the scene directory, so one setting serves scene files and pictures.
std::filesystem::path TextureAssets::folder() {
    return folderSetting().empty() ? SceneManager::sceneDirectory() : folderSetting();
}

std::shared_ptr<Texture2D> TextureAssets::loadTexture(const std::string& relativePath, std::string* why) {
    std::string reason;
    // The reason goes either to the caller or to the log, never to both.
    auto fail = [&](std::string text) -> std::shared_ptr<Texture2D> {
        if (why)
            *why = std::move(text);
        else
            Log::error("picture \"" + relativePath + "\": " + text);
        return nullptr;
    };
    if (!pathInsideFolder(relativePath))
        return fail("the path must be relative to the scenes folder and stay inside it");
    const std::optional<std::filesystem::path> path = fileInsideFolder(folder(), relativePath, &reason);
    if (!path) return fail(reason);
    // Keyed by the whole path: the folder follows the scene directory, which may change.
    const std::string key = path->generic_string();
    // An entry can outlive its texture. lock() then gives null, and control falls through to read
    // the file again and overwrite the entry.
    if (auto it = cache().find(key); it != cache().end())
        if (auto texture = it->second.lock()) return texture;
    auto texture = Texture2D::loadPng(*path, &reason);
    // Failures leave before the cache is written, so a file that was missing is tried again on the
    // next call.
    if (!texture) return fail(reason);
    cache()[key] = texture;
    return texture;
}

std::shared_ptr<Texture2D> TextureAssets::loadFor(const Component& owner, const std::string& relativePath,
                                                  const std::string& consequence) {
    std::string why;
    // Passing `why` keeps loadTexture from logging, so a failure gives the single error below,
    // which also names the component.
    auto texture = loadTexture(relativePath, &why);
    if (!texture)
        Log::error(owner.type().name() + " on " + owner.gameObject()->path() + ": picture \"" + relativePath +
                   "\" could not be loaded (" + why + "); " + consequence);
    return texture;
}

} // namespace engine
