#pragma once
// The world's scene-loading service behind SceneManager: direct loads at the end of the frame,
// asynchronous loads advanced at the start of each frame, its settings and the failure record.

#include "engine/scene/async_operation.h"
#include "engine/world/world.h"

#include <filesystem>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class SceneBuilder;
struct SceneSource;
class SceneLoadOperation;

// A scene asked for by name, or by build index when byIndex.
struct SceneRequest {
    std::string name;
    int buildIndex = -1;
    bool byIndex = false;
    std::string describe() const; // "\"Menu\"" or "build index 2"
};

// How a world loads its scenes; SceneManager's set-up calls change them.
struct SceneLoaderSettings {
    std::filesystem::path directory = "scenes"; // build.json and the scene files
    size_t asyncWorkPerFrame = 1000;            // units of work per frame (at least 1)
    bool reproducibleAsync = false;             // wait for the parse in the first frame
};

class SceneLoader : public WorldSystem {
public:
    explicit SceneLoader(World& world);
    ~SceneLoader() override;

    SceneLoaderSettings& settings() { return settings_; }
    const SceneLoaderSettings& settings() const { return settings_; }

    bool loadNow(const SceneRequest& request);
    void loadAtEndOfFrame(SceneRequest request);
    std::shared_ptr<AsyncOperation> loadAsync(const SceneRequest& request);

    const std::string& lastError() const { return lastError_; }
    int failures() const { return failures_; }

    void beginFrame() override;

    // A request checked against the build list.
    struct Target {
        std::string name;
        int buildIndex = -1;
        std::string file;
    };

private:
    std::optional<Target> resolve(const SceneRequest& request);
    bool build(const Target& target, std::shared_ptr<const SceneSource> source);
    void activate(Scene& scene);
    void advance(SceneLoadOperation& op);
    void report(const std::string& sceneName, const std::string& detail);

    World& world_;
    SceneLoaderSettings settings_;
    std::optional<SceneRequest> pending_;
    std::vector<std::shared_ptr<SceneLoadOperation>> loads_;
    std::string lastError_;
    int failures_ = 0;
};

} // namespace engine
