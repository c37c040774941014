/*
 * Reads the scene names from build.json, in order, and looks up their indexes. Problems are
 * returned in the list's error.
 */
#include "engine/scene/build_list.h"

#include "engine/scene/detail/scene_source.h"
#include "engine/scene/detail/scene_values.h"

namespace engine {

BuildList BuildList::read(const std::filesystem::path& directory) {
    BuildList list;
    auto failWith = [&](std::string message) {
        // Drops names already read, so a failed list is empty: a bad entry 2 also discards entries
        // 0 and 1.
        list.scenes.clear();
        list.error = std::move(message);
        return list;
    };
    const SceneDocument doc = readSceneDocument(directory, "build.json");
    if (!doc.error.empty()) {
        // The document's error alone does not tell an absent file from an unusable one, so the
        // disk is asked.
        list.missing = !std::filesystem::exists(directory / "build.json");
        return failWith(doc.error);
    }
    const JsonValue scenes = doc.root().find("scenes");
    if (!scenes.isArray()) return failWith("build.json: expected {\"scenes\": [\"<first scene>\", ...]}");
    for (size_t i = 0; i < scenes.size(); ++i) {
        if (!scenes[i].isString())
            return failWith("build.json: scene " + std::to_string(i) + " must be a name, got " +
                            describeJson(scenes[i]));
        list.scenes.emplace_back(scenes[i].asString());
    }
    return list;
}

int BuildList::indexOf(std::string_view name) const {
    for (size_t i = 0; i < scenes.size(); ++i)
        if (scenes[i] == name) return static_cast<int>(i);
    return -1;
}

} // namespace engine
