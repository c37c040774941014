/*
 * Loads scenes by name or build index, at once, at the end of the frame or spread over frames.
 * Each way starts with resolve(), which turns a request into a checked file name, and then a
 * SceneBuilder fills a new scene while the old ones stay loaded. Only a complete build reaches
 * activate(), which unloads the old scenes and wakes the new one. A failed build unloads just the
 * new scene and is reported. Asynchronous loads wait in loads_, and beginFrame() must run each
 * frame to move them on.
 */
#include "engine/scene/detail/scene_loader.h"

#include "engine/core/log.h"
#include "engine/core/portable/background.h"
#include "engine/scene/build_list.h"
#include "engine/scene/detail/scene_builder.h"
#include "engine/scene/detail/scene_source.h"

#include <chrono>

namespace engine {

// One asynchronous load, moved on by SceneLoader::advance(). It goes from parsing (no builder, not
// built) to building (builder set), then built, then done; a failed build goes straight from
// building to done.
class SceneLoadOperation : public AsyncOperation {
public:
    bool isDone() const override { return done; }
    float progress() const override {
        // Parsing counts as 0, and the saved figure covers the frame between the builder's release
        // and the wake-up.
        return done ? 1.0f : builder ? builder->progress() : built ? progressWhenBuilt : 0.0f;
    }
    bool failed() const override { return hasFailed; }

    SceneLoader::Target target;
    std::future<SceneSource> parse;
    std::shared_ptr<const SceneSource> source;
    std::unique_ptr<SceneBuilder> builder;
    Scene* scene = nullptr;
    bool built = false; // every object made; woken in the next frame
    float progressWhenBuilt = 0;
    bool done = false;
    bool hasFailed = false;
};

std::string SceneRequest::describe() const {
    return byIndex ? "build index " + std::to_string(buildIndex) : "\"" + name + "\"";
}

SceneLoader::SceneLoader(World& world) : world_(world) {}

SceneLoader::~SceneLoader() {
    // The world has already unloaded every scene, those being built included.
    for (auto& op : loads_) {
        // The builder refers to a scene that is gone by now, so it goes before anything can ask it
        // for progress.
        op->builder.reset();
        op->scene = nullptr;
        // Waits for a background read that is still running, so that none outlives the loader.
        if (op->parse.valid()) op->parse.wait();
        // Callers may still hold the operation; marking it done and failed ends their wait.
        op->hasFailed = true;
        op->done = true;
    }
}

void SceneLoader::report(const std::string& sceneName, const std::string& detail) {
    lastError_ = sceneLoadError(sceneName, detail);
    ++failures_;
    Log::error(lastError_);
}

// Turns a request into a name, file and build index, or reports why it can't and returns nothing.
// build.json is read again for each request. A file that exists but can't be used fails loads by
// name too.
std::optional<SceneLoader::Target> SceneLoader::resolve(const SceneRequest& request) {
    const BuildList build = BuildList::read(settings_.directory);
    const std::string label = request.byIndex ? "#" + std::to_string(request.buildIndex) : request.name;
    // Without a build list, scenes can still be loaded by name.
    if (!build.error.empty() && (request.byIndex || !build.missing)) {
        report(label, build.error);
        return std::nullopt;
    }
    Target target;
    if (request.byIndex) {
        // With 3 scenes, indices 0 to 2 pass. The sign is checked before the cast, which would
        // turn -1 into a huge number.
        if (request.buildIndex < 0 || static_cast<size_t>(request.buildIndex) >= build.scenes.size()) {
            report(label, "build index " + std::to_string(request.buildIndex) + " is outside the build (" +
                              std::to_string(build.scenes.size()) + " scenes)");
            return std::nullopt;
        }
        target.name = build.scenes[static_cast<size_t>(request.buildIndex)];
        target.buildIndex = request.buildIndex;
    } else {
        target.name = request.name;
        // This is -1 for a scene outside the build list, which can still load.
        target.buildIndex = build.indexOf(request.name);
    }
    target.file = target.name + ".json";
    // Checked for names from the build list as well as for those a caller gives.
    if (target.name.find('/') != std::string::npos || !isSafeSceneFileName(target.file)) {
        report(target.name, "a scene name is a plain file name without \"/\" or \"..\"");
        return std::nullopt;
    }
    return target;
}

// Unloads every loaded scene but the new one (and those still being built), then wakes the new one.
void SceneLoader::activate(Scene& scene) {
    // Collected first, so that no scene is unloaded while loadedScenes() is being walked.
    std::vector<Scene*> old;
    for (Scene* s : world_.loadedScenes())
        if (s != &scene && !s->building()) old.push_back(s);
    for (Scene* s : old) world_.unloadScene(*s);
    // Set before the scene wakes, so that code run by the wake-up finds it active.
    world_.setActiveScene(scene);
    world_.finishBuilding(scene);
}

bool SceneLoader::build(const Target& target, std::shared_ptr<const SceneSource> source) {
    Scene& scene = world_.beginBuildingScene(target.name, target.buildIndex);
    SceneBuilder builder(world_, std::move(source), scene);
    // A budget without a practical limit does the whole build in this one call.
    builder.step(SIZE_MAX);
    if (builder.failed()) {
        world_.unloadScene(scene);
        report(target.name, builder.error());
        return false;
    }
    activate(scene);
    return true;
}

bool SceneLoader::loadNow(const SceneRequest& request) {
    std::optional<Target> target = resolve(request);
    if (!target) return false;
    return build(*target, std::make_shared<SceneSource>(readSceneSource(settings_.directory, target->file)));
}

void SceneLoader::loadAtEndOfFrame(SceneRequest request) {
    // Several requests in one frame share one callback, and the last request wins.
    const bool queued = pending_.has_value();
    pending_ = std::move(request);
    if (queued) return;
    world_.atEndOfFrame([this] {
        SceneRequest request = std::move(*pending_);
        // Emptied before the load, so that a request made while the scene wakes registers a
        // callback of its own instead of being lost.
        pending_.reset();
        loadNow(request);
    });
}

std::shared_ptr<AsyncOperation> SceneLoader::loadAsync(const SceneRequest& request) {
    auto op = std::make_shared<SceneLoadOperation>();
    std::optional<Target> target = resolve(request);
    if (!target) {
        // The caller gets an operation that is already done, not null, and it never enters loads_.
        op->done = op->hasFailed = true;
        return op;
    }
    op->target = *target;
    // Reading and parsing touch no engine state; everything else happens on this thread.
    op->parse = startInBackground(
        [directory = settings_.directory, file = target->file] { return readSceneSource(directory, file); });
    loads_.push_back(op);
    return op;
}

void SceneLoader::advance(SceneLoadOperation& op) {
    if (!op.builder && !op.built) {
        // With reproducibleAsync the get() below blocks until the parse ends, so the frame in
        // which building starts does not depend on how fast the file was read.
        if (!settings_.reproducibleAsync && !readyNow(op.parse)) return;
        op.source = std::make_shared<SceneSource>(op.parse.get());
        op.scene = &world_.beginBuildingScene(op.target.name, op.target.buildIndex);
        op.builder = std::make_unique<SceneBuilder>(world_, op.source, *op.scene);
    }
    if (op.built) {
        // The frame after the last piece of work: waking the scene is a frame's work of its own.
        activate(*op.scene);
        op.scene = nullptr;
        op.done = true;
        return;
    }
    // False means work is left for the next frame. True also covers a failed build, so failed() is
    // asked next.
    if (!op.builder->step(settings_.asyncWorkPerFrame)) return;
    if (op.builder->failed()) {
        world_.unloadScene(*op.scene);
        report(op.target.name, op.builder->error());
        op.hasFailed = true;
        op.done = true;
        op.scene = nullptr;
    } else {
        op.built = true;
        // Saved because the builder is released below.
        op.progressWhenBuilt = op.builder->progress();
    }
    op.builder.reset();
    op.source.reset();
}

void SceneLoader::beginFrame() {
    if (loads_.empty()) return;
    // The copy keeps the loop valid if loads_ grows. A load started during it gets its first
    // advance() in the next frame.
    const auto loads = loads_; // a load's wake-up calls may start another
    for (const auto& op : loads) advance(*op);
    std::erase_if(loads_, [](const auto& op) { return op->done; });
}

} // namespace engine
