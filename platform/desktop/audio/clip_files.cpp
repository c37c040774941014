/*
 * Maps a clip name to an existing regular file under the scene folder's sounds directory, or
 * returns nothing and puts the reason in `error`.
 */
#include "desktop/audio/clip_files.h"

#include "engine/core/files.h"
#include "engine/scene/scene_manager.h"

namespace engine::desktop {

std::optional<std::filesystem::path> findClipFile(const std::string& name, std::string& error) {
    const auto inside = pathInsideFolder(name);
    if (!inside) {
        error = "the clip name must be a name inside the sounds folder";
        return std::nullopt;
    }
    const std::filesystem::path& relative = *inside;
    const std::filesystem::path folder = SceneManager::sceneDirectory() / "sounds";
    for (const char* extension : {".wav", ".ogg"}) {
        std::filesystem::path file = folder / relative;
        // Appended, not replaced, so a dot in the name survives: "shot.v2" looks for
        // "shot.v2.wav". When both files exist, the .wav wins.
        file += extension;
        std::error_code ignored;
        if (std::filesystem::is_regular_file(file, ignored)) return file;
    }
    error = "no sounds/" + relative.generic_string() + ".wav or .ogg in " +
            SceneManager::sceneDirectory().string();
    return std::nullopt;
}

} // namespace engine::desktop
