#include "engine/scene/scene_manager.h"

#include "engine/core/log.h"
#include "engine/scene/detail/scene_loader.h"
#include "engine/scene/detail/scene_source.h"

namespace engine {

namespace {
struct Settings {
    std::filesystem::path directory = "scenes";
    size_t asyncWork = 1000;
    bool reproducible = false;
};
Settings& settings() {
    static Settings s;
    return s;
}

SceneLoader* loader() {
    World* world = World::current();
    if (!world) {
        Log::error("scene loading needs a world");
        return nullptr;
    }
    return &world->service<SceneLoader>();
}

SceneRequest byName(const std::string& name) {
    return {name, -1, false};
}
SceneRequest byIndex(int index) {
    return {"", index, true};
}

// An operation that failed before it started (no world).
class FailedLoad : public AsyncOperation {
public:
    bool isDone() const override { return true; }
    float progress() const override { return 1.0f; }
    bool failed() const override { return true; }
};
} // namespace

void SceneManager::LoadScene(const std::string& name) {
    if (SceneLoader* l = loader()) l->loadAtEndOfFrame(byName(name));
}
void SceneManager::LoadScene(int buildIndex) {
    if (SceneLoader* l = loader()) l->loadAtEndOfFrame(byIndex(buildIndex));
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    SceneLoader* l = loader();
    return l ? l->loadAsync(byName(name)) : std::make_shared<FailedLoad>();
}
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    SceneLoader* l = loader();
    return l ? l->loadAsync(byIndex(buildIndex)) : std::make_shared<FailedLoad>();
}

bool SceneManager::loadSceneNow(const std::string& name) {
    SceneLoader* l = loader();
    return l && l->loadNow(byName(name));
}
bool SceneManager::loadSceneNow(int buildIndex) {
    SceneLoader* l = loader();
    return l && l->loadNow(byIndex(buildIndex));
}

std::string SceneManager::activeSceneName() {
    World* world = World::current();
    return world ? world->activeScene().name() : std::string();
}
int SceneManager::activeSceneBuildIndex() {
    World* world = World::current();
    return world ? world->activeScene().buildIndex() : -1;
}

void SceneManager::setSceneDirectory(std::filesystem::path dir) {
    settings().directory = std::move(dir);
}
std::filesystem::path SceneManager::sceneDirectory() {
    return settings().directory;
}

std::vector<std::string> SceneManager::buildScenes(std::string* error) {
    auto failWith = [&](const std::string& message) {
        if (error) *error = message;
        return std::vector<std::string>{};
    };
    const SceneDocument doc = readSceneDocument(sceneDirectory(), "build.json");
    if (!doc.error.empty()) return failWith(doc.error);
    const JsonValue scenes = doc.root().find("scenes");
    if (!scenes.isArray()) return failWith("build.json: expected {\"scenes\": [\"<first scene>\", ...]}");
    std::vector<std::string> names;
    for (size_t i = 0; i < scenes.size(); ++i) {
        if (!scenes[i].isString())
            return failWith("build.json: scene " + std::to_string(i) + " must be a name, got " +
                            scenes[i].dump());
        names.emplace_back(scenes[i].asString());
    }
    if (error) error->clear();
    return names;
}

std::string SceneManager::lastError() {
    World* world = World::current();
    SceneLoader* l = world ? world->findService<SceneLoader>() : nullptr;
    return l ? l->lastError() : std::string();
}
int SceneManager::failedLoadCount() {
    World* world = World::current();
    SceneLoader* l = world ? world->findService<SceneLoader>() : nullptr;
    return l ? l->failures() : 0;
}

void SceneManager::setAsyncWorkPerFrame(size_t units) {
    settings().asyncWork = units > 0 ? units : 1;
}
size_t SceneManager::asyncWorkPerFrame() {
    return settings().asyncWork;
}
void SceneManager::setReproducibleAsync(bool on) {
    settings().reproducible = on;
}
bool SceneManager::reproducibleAsync() {
    return settings().reproducible;
}

} // namespace engine
