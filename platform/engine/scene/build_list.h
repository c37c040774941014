#pragma once
// The build list: build.json in the scene directory, {"scenes": ["First", ...]}, the scenes in
// build order. Index 0 is the first scene of the build.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct BuildList {
    std::vector<std::string> scenes;
    std::string error;    // why build.json could not be used; empty when it was read
    bool missing = false; // there is no build.json at all (then error says so too)

    // Reads build.json under `directory`.
    static BuildList read(const std::filesystem::path& directory);
    // The build index of a scene, or -1 when the list does not name it.
    int indexOf(std::string_view name) const;
};

} // namespace engine
