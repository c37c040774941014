/*
 * Resolves a clip name to an entry under the scene directory's sounds folder. The bare name is
 * checked first, then the path with each extension, and the first one present wins, so .wav hides
 * .ogg.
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
        std::string why;
        // Appending keeps dots in the name: "v1.2" gives "v1.2.wav".
        const std::optional<std::filesystem::path> file =
            fileInsideFolder(folder, relative.generic_string() + extension, &why);
        if (!file) {
            error = "sounds/" + relative.generic_string() + extension + ": " + why;
            return std::nullopt;
        }
        // Anything there is the clip: its reader says what is wrong with a folder or a FIFO.
        std::error_code ignored;
        // The link itself is tested, so a dangling link counts as present; a failed lookup counts
        // as absent.
        if (std::filesystem::exists(std::filesystem::symlink_status(*file, ignored))) return file;
    }
    error = "no sounds/" + relative.generic_string() + ".wav or .ogg in " +
            SceneManager::sceneDirectory().string();
    return std::nullopt;
}

} // namespace engine::desktop
