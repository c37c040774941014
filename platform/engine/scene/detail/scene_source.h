#pragma once
// The text side of a scene load: the scene file and every prefab file it uses, read and
// parsed. Reading touches no engine state, so an asynchronous load runs it on a worker thread.

#include "engine/scene/detail/scene_json.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace engine {

struct SceneDocument {
    std::string name; // as referred to: "Menu.json", "prefabs/Enemy.json"
    std::unique_ptr<JsonDocument> json;
    std::string error; // why the file could not be used; empty when it parsed
    // Keys keep their file order, so fields are set in the order they are written.
    JsonValue root() const { return json ? json->root() : JsonValue(); }
};

struct SceneSource {
    // The most objects and components one scene may hold, its prefabs expanded: well beyond any
    // level, and short of what a few files nesting each other could ask for (tens of millions).
    static constexpr size_t MaxObjectsAndComponents = 500'000;

    std::filesystem::path directory;
    std::string sceneName;
    int buildIndex = -1;
    std::string file;                           // the scene's document
    std::map<std::string, SceneDocument> files; // the scene file and every prefab reached from it
    size_t estimatedWork = 0;                   // objects and components, prefabs expanded
    std::string error; // why the whole cannot be built (it is too large); empty when it can
};

// Reads `file` under `directory` and, following "prefab" keys, every prefab it uses. Files that
// are missing or invalid are kept with their error; the builder reports them where they are used.
SceneSource readSceneSource(std::filesystem::path directory, std::string file);

// Whether `name` is a safe relative file name under the scenes directory (no "..", not absolute).
bool isSafeSceneFileName(const std::string& name);

// Reads and parses one file; a parse failure is described as "NAME:LINE:COLUMN: invalid JSON: ...".
SceneDocument readSceneDocument(const std::filesystem::path& directory, const std::string& name);

} // namespace engine
