/*
 * Static front for scene loading that finds the current world's SceneLoader on each call and hands
 * the request to it. Calls that load or change settings go through loader(), which creates the
 * service if needed and logs an error without a world. Calls that only read use findService, so
 * asking for a setting or the last error neither creates a loader nor logs. Without a world, loads
 * fail and reads give defaults, such as an empty name, index -1 or a count of 0.
 */
#include "engine/scene/scene_manager.h"

#include "engine/core/log.h"
#include "engine/scene/build_list.h"
#include "engine/scene/detail/scene_loader.h"

namespace engine {

namespace {
// The current world's loader, made on first use; null (with an error) without a world.
SceneLoader* loader() {
    World* world = World::current();
    if (!world) {
        Log::error("scene loading needs a world");
        return nullptr;
    }
    return &world->service<SceneLoader>();
}

// What the current world loads with, for reading: the defaults before its loader exists.
const SceneLoaderSettings& currentSettings() {
    // Static because the function returns a reference, which must stay valid after the call.
    static const SceneLoaderSettings defaults;
    World* world = World::current();
    const SceneLoader* l = world ? world->findService<SceneLoader>() : nullptr;
    return l ? l->settings() : defaults;
}

// The flag is true only for a request by index, so the two kinds differ even if an index of -1 is
// asked for.
SceneRequest byName(const std::string& name) {
    return {name, -1, false};
}
SceneRequest byIndex(int index) {
    return {"", index, true};
}

// An operation that failed before it started (no world).
class FailedLoad : public AsyncOperation {
public:
    // Done and failed from the start, so code that waits for isDone() goes on at once.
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
    // Without a world the caller still gets an operation to query, not a null pointer.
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
    if (SceneLoader* l = loader()) l->settings().directory = std::move(dir);
}
std::filesystem::path SceneManager::sceneDirectory() {
    return currentSettings().directory;
}

std::vector<std::string> SceneManager::buildScenes(std::string* error) {
    BuildList list = BuildList::read(sceneDirectory());
    if (error) *error = list.error;
    // list.scenes is a member, which a plain return would copy, so it is moved out.
    return std::move(list.scenes);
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
    // Zero becomes 1, since a budget of 0 leaves no room for work: SceneBuilder::step, for one,
    // builds nothing with it.
    if (SceneLoader* l = loader()) l->settings().asyncWorkPerFrame = units > 0 ? units : 1;
}
size_t SceneManager::asyncWorkPerFrame() {
    return currentSettings().asyncWorkPerFrame;
}
void SceneManager::setReproducibleAsync(bool on) {
    if (SceneLoader* l = loader()) l->settings().reproducibleAsync = on;
}
bool SceneManager::reproducibleAsync() {
    return currentSettings().reproducibleAsync;
}

} // namespace engine
