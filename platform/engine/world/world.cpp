#include "engine/world/world.h"

#include "engine/core/log.h"
#include "engine/object/transform.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

// A member of GameObject, defined here because objects are made by the world.
GameObject* GameObject::create(std::string name, GameObject* parent) {
    World* world = World::current();
    return world ? world->createObject(std::move(name), parent) : nullptr;
}

World* World::current_ = nullptr;

namespace {
// Visits the entries a list held when the visit began. Callbacks may remove entries meanwhile
// (they stay readable until the frame ends, and fn must skip destroyed ones) or add some
// (already brought up to date when added): an index walk would skip the entry after a removed one.
template <class T, class Fn> void visitSnapshot(const std::vector<T*>& list, Fn&& fn) {
    // Most lists are short: their copy stays on the stack, so that a widget shown and hidden
    // every frame allocates nothing.
    constexpr size_t Small = 16;
    if (list.size() <= Small) {
        T* copy[Small];
        const size_t count = list.size();
        std::copy(list.begin(), list.end(), copy);
        for (size_t i = 0; i < count; ++i) fn(*copy[i]);
        return;
    }
    const std::vector<T*> copy = list;
    for (T* item : copy) fn(*item);
}
} // namespace

World::World() {
    current_ = this;
    auto surviving = std::unique_ptr<Scene>(new Scene("DontDestroyOnLoad", -1));
    surviving->surviving_ = true;
    surviving_ = surviving.get();
    scenes_.push_back(std::move(surviving));
    index_.sceneAdded(*surviving_, *surviving_);
    active_ = &createScene("Untitled");
}

World::~World() {
    // Unload everything with its callbacks, then free the graveyard, then the services. The
    // surviving scene stands in as the active one, so unloading the last scene creates no other.
    active_ = surviving_;
    while (!loadedView_.empty()) unloadScene(*loadedView_.back());
    // Callbacks may destroy or create roots meanwhile: take the last one until none is left.
    destroyRoots(*surviving_);
    endOfFrame_.clear(); // scene changes asked for on the way out have nowhere to go
    endFrame();
    scheduler_.clear();
    for (auto& t : timedDestroys_) t.target->release();
    systems_.clear();
    if (current_ == this) current_ = nullptr;
}

// ---------------------------------------------------------------- scenes

Scene& World::createScene(std::string name, int buildIndex) {
    scenes_.push_back(std::unique_ptr<Scene>(new Scene(std::move(name), buildIndex)));
    Scene* scene = scenes_.back().get();
    loadedView_.push_back(scene);
    index_.sceneAdded(*scene, *surviving_);
    return *scene;
}

Scene& World::beginBuildingScene(std::string name, int buildIndex) {
    Scene& scene = createScene(std::move(name), buildIndex);
    scene.building_ = true;
    return scene;
}

void World::finishBuilding(Scene& scene) {
    scene.building_ = false;
    // A copy: an awake may move its root to the surviving scene or destroy it.
    const std::vector<GameObject*> roots = scene.roots_;
    for (GameObject* root : roots)
        if (!root->destroyed_) refreshActive(*root);
}

void World::unloadScene(Scene& scene) {
    if (&scene == surviving_) return;
    scene.unloading_ = true;
    // Called from a callback during a batch of destroys: settle the lists first, and take
    // each root out at once so the loop below sees the next one.
    const bool deferred = deferDetach_;
    deferDetach_ = false;
    flushDetached();
    // Until none is left: an onDestroy may create an object in this scene, which must not
    // outlive it.
    destroyRoots(scene);
    deferDetach_ = deferred;
    loadedView_.erase(std::remove(loadedView_.begin(), loadedView_.end(), &scene), loadedView_.end());
    index_.sceneRemoved(scene);
    if (active_ == &scene) active_ = loadedView_.empty() ? nullptr : loadedView_.back();
    // Objects in the graveyard still name the scene; it goes once they are freed.
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](auto& s) { return s.get() == &scene; });
    if (it != scenes_.end()) {
        unloadedScenes_.push_back(std::move(*it));
        scenes_.erase(it);
    }
    if (!active_) active_ = &createScene("Untitled");
}

// Destroys every root of a scene now, including any a callback creates meanwhile. A root that
// is already destroyed is one whose destroy is under way further up the stack (a callback of
// it got here): it is only taken off the list, which its own destroy then finds done.
void World::destroyRoots(Scene& scene) {
    while (!scene.roots_.empty()) {
        GameObject* root = scene.roots_.back();
        if (root->destroyed_)
            scene.roots_.pop_back();
        else
            destroyNow(*root);
    }
}

// ---------------------------------------------------------------- objects

GameObject* World::createObject(std::string name, GameObject* parent, Scene* scene) {
    if (parent && parent->destroyed_) {
        // It would be freed with the parent without ever being destroyed itself.
        Log::error("cannot create " + name + " under " + parent->path() + ": that object is destroyed");
        return nullptr;
    }
    Scene* home = parent ? parent->scene_ : (scene ? scene : active_);
    auto* object = new GameObject(*this, *home, std::move(name));
    if (parent) {
        object->parent_ = parent;
        parent->children_.push_back(object);
    } else {
        home->roots_.push_back(object);
    }
    ++objectCount_;
    index_.objectAdded(*object);
    componentAdded(object->transform_);
    refreshActive(*object);
    return object;
}

void World::destroy(GameObject* object, float delaySeconds) {
    if (!object || object->destroyed_) return;
    if (delaySeconds > 0) {
        RefBlock* block = refBlockOf(object);
        block->retain();
        timedDestroys_.push_back({block, true, clock_.time + delaySeconds, delaySeconds});
        return;
    }
    if (object->destroyQueued_) return;
    object->destroyQueued_ = true;
    pendingObjectDestroys_.push_back(object);
}

void World::destroy(Component* component, float delaySeconds) {
    if (!component || component->destroyed_) return;
    if (component == &component->gameObject_->transform()) {
        Log::error("a Transform cannot be destroyed; destroy its object instead");
        return;
    }
    if (delaySeconds > 0) {
        RefBlock* block = refBlockOf(component);
        block->retain();
        timedDestroys_.push_back({block, false, clock_.time + delaySeconds, delaySeconds});
        return;
    }
    if (component->destroyQueued_) return;
    component->destroyQueued_ = true;
    pendingComponentDestroys_.push_back(component);
}

void World::destroyImmediate(GameObject* object) {
    if (object) destroyNow(*object);
}

void World::destroyImmediate(Component* component) {
    if (!component) return;
    if (component == &component->gameObject_->transform()) {
        Log::error("a Transform cannot be destroyed; destroy its object instead");
        return;
    }
    destroyNow(*component);
}

void World::keepAcrossLoads(GameObject* object) {
    if (!object || object->destroyed_) return;
    GameObject* root = object;
    while (root->parent_) root = root->parent_;
    if (root->scene_ == surviving_) return;
    auto& roots = root->scene_->roots_;
    roots.erase(std::remove(roots.begin(), roots.end(), root), roots.end());
    surviving_->roots_.push_back(root);
    auto move = [&](auto& self, GameObject& o) -> void {
        o.scene_ = surviving_;
        for (GameObject* c : o.children_) self(self, *c);
    };
    move(move, *root);
    index_.objectMoved(*root);
}

void World::destroyNow(GameObject& object) {
    if (object.destroyed_) return;
    // Mark the subtree first: refreshActive then reads it as inactive and runs onDisable.
    auto mark = [](auto& self, GameObject& o) -> void {
        o.destroyed_ = true;
        for (GameObject* c : o.children_) self(self, *c);
    };
    mark(mark, object);
    auto disable = [&](auto& self, GameObject& o) -> void {
        if (o.activeInHierarchy_) {
            setActiveInHierarchy(o, false);
            visitSnapshot(o.componentList_, [&](Component& c) { refreshComponent(c); });
        }
        visitSnapshot(o.children_, [&](GameObject& child) { self(self, child); });
    };
    disable(disable, object);
    auto notifyDestroy = [&](auto& self, GameObject& o) -> void {
        visitSnapshot(o.componentList_, [](Component& c) {
            if (c.awoken_ && !c.destroyed_) {
                c.awoken_ = false;
                c.onDestroy();
            }
        });
        visitSnapshot(o.children_, [&](GameObject& child) { self(self, child); });
    };
    notifyDestroy(notifyDestroy, object);
    auto unlink = [&](auto& self, GameObject& o) -> void {
        // A callback above may have destroyed an ancestor, which unlinked this part already.
        if (!o.transform_.destroyed_) {
            for (Component* c : o.componentList_) forget(*c);
            if (o.ref_) {
                o.ref_->target = nullptr;
                o.ref_->release();
                o.ref_ = nullptr;
            }
            --objectCount_;
        }
        for (GameObject* c : o.children_) self(self, *c);
    };
    unlink(unlink, object);
    if (deferDetach_) {
        object.detachPending_ = true;
        detached_.push_back(&object);
    } else {
        auto& list = object.parent_ ? object.parent_->children_ : object.scene_->roots_;
        auto it = std::find(list.rbegin(), list.rend(), &object); // the newest go first, mostly
        if (it != list.rend()) list.erase(std::next(it).base());
    }
    deadObjects_.push_back(&object);
}

void World::destroyNow(Component& component) {
    if (component.destroyed_) return;
    if (component.notifiedEnabled_) {
        component.enabled_ = false;
        refreshComponent(component);
    }
    if (component.awoken_) {
        component.awoken_ = false;
        component.onDestroy();
    }
    forget(component);
    auto& list = component.gameObject_->componentList_;
    list.erase(std::remove(list.begin(), list.end(), &component), list.end());
    deadComponents_.push_back(&component);
}

// Takes the objects destroyed during a batch out of their parents' and scenes' lists, one pass
// per list: erasing them one by one costs a pass each, which made destroying many roots slow.
void World::flushDetached() {
    if (detached_.empty()) return;
    std::vector<std::vector<GameObject*>*> lists;
    for (GameObject* o : detached_) {
        auto* list = o->parent_ ? &o->parent_->children_ : &o->scene_->roots_;
        if (lists.empty() || lists.back() != list) lists.push_back(list); // siblings mostly go together
    }
    std::sort(lists.begin(), lists.end());
    lists.erase(std::unique(lists.begin(), lists.end()), lists.end());
    for (auto* list : lists) std::erase_if(*list, [](const GameObject* o) { return o->detachPending_; });
    for (GameObject* o : detached_) o->detachPending_ = false;
    detached_.clear();
}

// Removes a component from every list of the world; its memory stays until the frame ends.
void World::forget(Component& c) {
    if (c.destroyed_) return;
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->onDestroying(c);
    c.destroyed_ = true;
    c.findable_ = false;
    index_.remove(c);
    if (c.type().isBehaviour()) {
        auto& b = static_cast<Behaviour&>(c);
        updates_.disable(b);
        scheduler_.cancelInvoke(b, {});
        scheduler_.stopAllRoutines(b);
    }
    if (c.ref_) {
        c.ref_->target = nullptr;
        c.ref_->release();
        c.ref_ = nullptr;
    }
}

void World::deleteObject(GameObject* object) {
    for (GameObject* child : object->children_) deleteObject(child);
    for (size_t i = 1; i < object->componentList_.size(); ++i)
        delete object->componentList_[i]; // the transform goes with the object
    // Out of the hierarchy order only now, among neighbours mostly freed in the same pass: until
    // then it stays in the order, destroyed, which every use of the order allows for.
    index_.objectRemoved(*object);
    delete object;
}

// ---------------------------------------------------------------- lifecycle

void World::componentAdded(Component& c) {
    c.findable_ = c.gameObject_->activeInHierarchy_;
    index_.add(c);
}

void World::setActiveInHierarchy(GameObject& object, bool active) {
    if (walks_) takeWalkSnapshots();
    object.activeInHierarchy_ = active;
    for (Component* c : object.componentList_) c->findable_ = active && !c->destroyed_;
}

void World::refreshActive(GameObject& object) {
    const bool parentActive = object.parent_ ? object.parent_->activeInHierarchy_ : true;
    const bool active = object.activeSelf_ && !object.destroyed_ && !object.scene_->building_ && parentActive;
    if (active == object.activeInHierarchy_) return;
    setActiveInHierarchy(object, active);
    visitSnapshot(object.componentList_, [&](Component& c) {
        if (!active && Scheduler::hasRoutines(c)) scheduler_.stopAllRoutines(static_cast<Behaviour&>(c));
        refreshComponent(c);
    });
    visitSnapshot(object.children_, [&](GameObject& child) { refreshActive(child); });
}

void World::refreshComponent(Component& c) {
    GameObject& object = *c.gameObject_;
    if (object.activeInHierarchy_ && !c.awoken_ && !c.destroyed_) {
        c.awoken_ = true;
        c.awake();
    }
    const bool want = object.activeInHierarchy_ && c.enabled_ && c.awoken_ && !c.destroyed_;
    if (want == c.notifiedEnabled_) return;
    c.notifiedEnabled_ = want;
    const bool behaviour = c.type().isBehaviour();
    if (want) {
        if (behaviour) updates_.enable(static_cast<Behaviour&>(c));
        c.onEnable();
    } else {
        if (behaviour) updates_.disable(static_cast<Behaviour&>(c));
        c.onDisable();
    }
}

// ---------------------------------------------------------------- frame loop

void World::runFrame() {
    runFrame(frameStep_);
}

void World::runFrames(int count) {
    for (int i = 0; i < count; ++i) runFrame();
}

int World::framesFor(double realSeconds) const {
    if (!(realSeconds > 0)) return 0;
    const double steps = std::min(realSeconds / frameStep_, double(std::numeric_limits<int>::max()));
    // A float step misses its decimal by up to 6e-8 of itself (0.02f is a little short of
    // 0.02): a time within a millionth of a whole number of steps is that number, not one more.
    const double whole = std::round(steps);
    return static_cast<int>(std::abs(steps - whole) <= 1e-6 * whole ? whole : std::ceil(steps));
}

void World::runFor(double realSeconds) {
    runFrames(framesFor(realSeconds));
}

void World::runFrame(float realSeconds) {
    Clock& c = clock_;
    ++c.frameCount;
    c.unscaledDeltaTime = realSeconds;
    c.unscaledTime += realSeconds;
    const float game = std::min(realSeconds, c.maximumDeltaTime) * c.timeScale;
    c.deltaTime = c.frameDeltaTime = game;
    c.time += game;
    c.smoothDeltaTime = c.frameCount == 1 ? game : c.smoothDeltaTime + (game - c.smoothDeltaTime) * 0.2f;

    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->beginFrame();
    updates_.runStarts();
    runFixedSteps();
    updates_.runUpdate();
    scheduler_.runDue();
    scheduler_.runRoutines();
    updates_.runLateUpdate();
    endFrame();
}

void World::runFixedSteps() {
    Clock& c = clock_;
    while (c.fixedTime + c.fixedDeltaTime <= c.time + 1e-7) {
        c.fixedTime += c.fixedDeltaTime;
        c.inFixedStep = true;
        c.deltaTime = c.fixedDeltaTime;
        updates_.runFixedUpdate();
        for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->fixedStep(c.fixedDeltaTime);
        c.inFixedStep = false;
        c.deltaTime = c.frameDeltaTime;
    }
    // While the game is paused no step runs: close the holes here, or each enable and
    // disable would grow the list.
    updates_.settleFixed();
}

void World::endFrame() {
    // Timed destroys that are due, taken out in one pass; a destroy's callbacks may add more.
    // The objects they destroy leave their lists together at the end of the batch.
    deferDetach_ = true;
    const double now = clock_.time;
    std::vector<TimedDestroy> due, waiting;
    for (const TimedDestroy& t : timedDestroys_)
        (deadlineReached(now, t.due, t.delay) || !t.target->target ? due : waiting).push_back(t);
    timedDestroys_.swap(waiting);
    for (const TimedDestroy& t : due) {
        if (t.target->target) {
            if (t.isObject)
                destroyNow(*static_cast<GameObject*>(t.target->target));
            else
                destroyNow(*static_cast<Component*>(t.target->target));
        }
        t.target->release();
    }
    destroyPending();
    deferDetach_ = false;
    flushDetached();
    std::vector<std::function<void()>> actions;
    actions.swap(endOfFrame_);
    for (auto& action : actions) action();
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->endFrame();
    deferDetach_ = true;
    destroyPending(); // asked for by the actions or the services
    deferDetach_ = false;
    flushDetached();

    // Nothing may point at the memory freed below.
    updates_.dropDestroyed();
    index_.dropDestroyed();
    for (Component* c : deadComponents_) delete c;
    deadComponents_.clear();
    for (GameObject* o : deadObjects_) deleteObject(o);
    deadObjects_.clear();
    unloadedScenes_.clear();
}

void World::destroyPending() {
    while (!pendingObjectDestroys_.empty() || !pendingComponentDestroys_.empty()) {
        std::vector<Component*> components;
        components.swap(pendingComponentDestroys_);
        for (Component* c : components) destroyNow(*c);
        std::vector<GameObject*> objects;
        objects.swap(pendingObjectDestroys_);
        for (GameObject* o : objects) destroyNow(*o);
    }
}

// ---------------------------------------------------------------- delayed calls and routines

void World::invoke(Behaviour& target, std::string_view method, float delay, float repeat) {
    scheduler_.invoke(target, method, delay, repeat);
}
void World::cancelInvoke(Behaviour& target, std::string_view method) {
    scheduler_.cancelInvoke(target, method);
}
bool World::isInvoking(const Behaviour& target, std::string_view method) const {
    return scheduler_.isInvoking(target, method);
}
RoutineHandle World::startRoutine(Behaviour& owner, Routine routine) {
    return scheduler_.startRoutine(owner, std::move(routine));
}
void World::stopRoutine(Behaviour& owner, const RoutineHandle& handle) {
    scheduler_.stopRoutine(owner, handle);
}
void World::stopAllRoutines(Behaviour& owner) {
    scheduler_.stopAllRoutines(owner);
}

void World::atEndOfFrame(std::function<void()> fn) {
    endOfFrame_.push_back(std::move(fn));
}

} // namespace engine
