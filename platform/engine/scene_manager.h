#pragma once
// Scene loading by name or build index, directly (at the end of the frame) or
// asynchronously (read and parsed off the main thread, built over several frames).

#include <memory>
#include <string>

namespace engine {

// A load in progress. A routine waits on it with
//   co_await WaitUntil([op] { return op->isDone(); });
class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;
    virtual bool isDone() const = 0;
    virtual float progress() const = 0; // 0..1
    virtual bool failed() const = 0;    // done, but the scene could not be loaded
};

class SceneManager {
public:
    // Replaces the loaded scenes at the end of the current frame (surviving objects stay).
    static void LoadScene(const std::string& name);
    static void LoadScene(int buildIndex);
    // Starts an asynchronous load; the old scene is replaced when it is done.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);

    // The loaded scene (the active one): its name, and its index in the build (-1 if none).
    static std::string activeSceneName();
    static int activeSceneBuildIndex();
};

} // namespace engine
