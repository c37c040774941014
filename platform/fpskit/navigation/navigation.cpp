// The world's navigation: builds the mesh of the loaded scenes on a worker thread.
#include "fpskit/navigation/navigation.h"

namespace fpskit {

Navigation::Navigation(engine::World& world) : world_(world) {}

Navigation::~Navigation() {
    if (pending_.valid()) pending_.wait();
}

Navigation* Navigation::current() {
    engine::World* world = engine::World::current();
    return world ? &world->service<Navigation>() : nullptr;
}

bool Navigation::stale() const {
    if (!requested_) return true;
    for (const auto& c : sources_)
        if (!c) return true;
    size_t roots = 0;
    for (engine::Scene* scene : world_.loadedScenes())
        if (!scene->roots().empty()) ++roots;
    if (roots != scenes_.size()) return true;
    for (const auto& root : scenes_)
        if (!root) return true;
    return false;
}

void Navigation::requestBuild() {
    if (pending_.valid() || !stale()) return;
    sources_.clear();
    scenes_.clear();
    for (engine::Scene* scene : world_.loadedScenes())
        if (!scene->roots().empty()) scenes_.emplace_back(scene->roots().front());
    NavGeometry geometry = NavGeometry::fromScene(&sources_);
    requested_ = true;
    mesh_.reset(); // it stood for other scenes
    // The geometry is copied into the worker; the build touches no engine state.
    pending_ = std::async(std::launch::async, [geometry = std::move(geometry), s = settings] {
        Result r;
        r.mesh = NavMesh::build(geometry, s, &r.error);
        return r;
    });
}

void Navigation::takeResult() {
    Result r = pending_.get();
    ++builds_;
    mesh_ = std::move(r.mesh);
    if (!mesh_) engine::Log::warning("navigation mesh not built: " + r.error);
}

void Navigation::beginFrame() {
    if (!pending_.valid()) return;
    // Reproducible runs wait for the build in the frame after the request, so the frame the
    // enemies start walking in does not depend on the machine's speed.
    if (!engine::SceneManager::reproducibleAsync() &&
        pending_.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return;
    takeResult();
}

} // namespace fpskit
