#pragma once
// Where a clip named by an AudioSource is: "sounds/NAME.wav" (or "sounds/NAME.ogg") in the
// scenes folder. Names may go into sub-folders of sounds/ ("weapons/shot"), never out of it.

#include <filesystem>
#include <optional>
#include <string>

namespace engine::desktop {

// The file, or nothing with `error` saying why.
std::optional<std::filesystem::path> findClipFile(const std::string& name, std::string& error);

} // namespace engine::desktop
