#pragma once
// Scene loading by name or build index, directly (at the end of the current frame) or
// asynchronously (read and parsed off the main thread, built over several frames).
//
// Scenes live in the scene directory: the build list build.json ({"scenes": ["First", ...]})
// and NAME.json for the scene NAME. The file format is described in docs/scene-format.md.

#include "engine/scene/async_operation.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Every call forwards to the current world's scene loader; its settings belong to that world.
class SceneManager {
public:
    // Replaces the loaded scenes at the end of the current frame (surviving objects stay).
    // When several loads are asked for in one frame, the last one is made.
    static void LoadScene(const std::string& name);
    static void LoadScene(int buildIndex);
    // Starts an asynchronous load; the old scene is replaced when it is done.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);

    // The loaded scene (the active one): its name, and its index in the build (-1 if none).
    static std::string activeSceneName();
    static int activeSceneBuildIndex();

    // ---- Set-up, tools and tests (for the current world)

    // Where build.json and the scene files are (default: "scenes" in the working directory).
    static void setSceneDirectory(std::filesystem::path dir);
    static std::filesystem::path sceneDirectory();
    // The build list; on failure empty, with the reason in `error`.
    static std::vector<std::string> buildScenes(std::string* error = nullptr);

    // Loads at once, outside the frame loop (start-up, tools, tests). False when the load
    // failed; the scene loaded before then stays.
    static bool loadSceneNow(const std::string& name);
    static bool loadSceneNow(int buildIndex);

    // The message of the last failed load, and how many loads have failed in this world.
    static std::string lastError();
    static int failedLoadCount();

    // Pace of asynchronous loads: units of work (an object, a component, a component's
    // fields) per frame. Counted, not timed, so that a run is reproducible.
    static void setAsyncWorkPerFrame(size_t units);
    static size_t asyncWorkPerFrame();
    // When on, the first frame after an asynchronous load starts waits for the file to be
    // parsed, so the frame a load completes in does not depend on the machine's speed.
    static void setReproducibleAsync(bool on);
    static bool reproducibleAsync();
};

} // namespace engine
