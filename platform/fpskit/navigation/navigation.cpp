// The world's navigation: builds the mesh of the loaded scenes on a worker thread.
#include "fpskit/navigation/navigation.h"

#include "engine/core/portable/background.h"
#include "fpskit/navigation/nav_crowd.h"

#include <new>

namespace fpskit {

Navigation::Navigation(engine::World& world) : world_(world) {}

Navigation::~Navigation() {
    if (pending_.valid()) pending_.wait();
}

void Navigation::setMesh(std::shared_ptr<NavMesh> mesh) {
    // The crowd walks the old mesh: it goes first, and the walkers join the new one's.
    crowd_.reset();
    crowdMesh_ = nullptr;
    mesh_ = std::move(mesh);
}

NavCrowd* Navigation::crowd() {
    if (crowdMesh_ != mesh_.get()) {
        crowd_.reset();
        crowdMesh_ = mesh_.get();
        if (mesh_) crowd_ = std::make_unique<NavCrowd>(*mesh_, ++crowds_);
    }
    return crowd_.get();
}

void Navigation::endFrame() {
    if (crowd_) crowd_->update(engine::Time::deltaTime());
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
    if (!stale()) return;
    // Asked again once the running build ends: it was started for the world as it was then.
    if (pending_.valid()) {
        again_ = true;
        return;
    }
    startBuild();
}

void Navigation::startBuild() {
    // The ready mesh serves the enemies until the new one is done, unless it stands for scenes
    // that are all gone.
    bool standing = false;
    for (const auto& root : scenes_) standing = standing || root;
    if (!standing) setMesh(nullptr);
    sources_.clear();
    scenes_.clear();
    std::string names; // for the log: scene "A", or scenes "A", "B"
    for (engine::Scene* scene : world_.loadedScenes())
        if (!scene->roots().empty()) {
            scenes_.emplace_back(scene->roots().front());
            names += (names.empty() ? "" : ", ") + ("\"" + scene->name() + "\"");
        }
    if (!names.empty()) names = (scenes_.size() == 1 ? " for scene " : " for scenes ") + names;
    NavGeometry geometry = NavGeometry::fromScene(&sources_);
    requested_ = true;
    // The geometry is copied into the worker; the build touches no engine state.
    pending_ = engine::startInBackground([geometry = std::move(geometry), s = settings, names] {
        Result r;
        // Memory running out mid-build is the build's failure, not the program's end.
        try {
            r.mesh = NavMesh::build(geometry, s, &r.error);
        } catch (const std::bad_alloc&) {
            r.mesh.reset();
            r.error = "out of memory while building";
        }
        r.scenes = names;
        // Nothing to stand on may be meant (a scene without enemies' ground); colliders that
        // could not be built from are a fault of the scene.
        r.fault = !geometry.empty() || geometry.overflowed;
        return r;
    });
}

void Navigation::takeResult() {
    Result r = pending_.get();
    ++builds_;
    setMesh(std::move(r.mesh));
    if (!mesh_) {
        const std::string line = "navigation mesh not built" + r.scenes + ": " + r.error;
        if (r.fault)
            engine::Log::error(line);
        else
            engine::Log::warning(line);
    }
    if (again_) {
        again_ = false;
        if (stale()) startBuild();
    }
}

void Navigation::beginFrame() {
    if (!pending_.valid()) return;
    // Reproducible runs wait for the build in the frame after the request, so the frame the
    // enemies start walking in does not depend on the machine's speed.
    if (!engine::SceneManager::reproducibleAsync() && !engine::readyNow(pending_)) return;
    takeResult();
}

} // namespace fpskit
