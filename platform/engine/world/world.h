#pragma once
// The world: loaded scenes, the surviving scene, and the frame loop that drives every
// component. One world exists at a time; World::current() reaches it.
//
// One frame, in order:
//   1. systems' beginFrame (input latches its keys, asynchronous loads advance)
//   2. pending start calls
//   3. as many physics steps as game time owes: fixedUpdate, then systems' fixedStep
//   4. update
//   5. delayed calls and routines whose time has come
//   6. lateUpdate
//   7. end of frame: destroys, then the end-of-frame actions (scene changes), then systems' endFrame

#include "engine/core/random_generator.h"
#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "engine/object/object_host.h"
#include "engine/object/scene.h"
#include "engine/world/query_index.h"
#include "engine/world/routine.h"
#include "engine/world/scheduler.h"
#include "engine/world/time.h"
#include "engine/world/update_lists.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace engine {

// A service that runs at fixed points of the frame (physics, input, scene loading).
// Services are constructed with the world: `explicit MyService(World&)`.
class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    virtual void beginFrame() {}
    virtual void fixedStep(float /*step*/) {}
    virtual void endFrame() {}
    // An object or component is about to be destroyed (its callbacks have run).
    virtual void onDestroying(Component& /*component*/) {}
};

class World final : private ObjectHost {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World* current() { return current_; }
    // A world is current from its construction until another is made or it is destroyed; this
    // makes it current again (after a short-lived world of a tool's, a measurement's).
    void makeCurrent() { current_ = this; }

    // ---- Scenes
    Scene& createScene(std::string name, int buildIndex = -1);
    Scene& activeScene() { return *active_; }
    void setActiveScene(Scene& scene) { active_ = &scene; }
    Scene& survivingScene() { return *surviving_; }
    const std::vector<Scene*>& loadedScenes() const { return loadedView_; } // not the surviving one
    // Destroys every object of the scene now and forgets the scene.
    void unloadScene(Scene& scene);
    // Scene building: objects created in a building scene get no lifecycle calls until
    // finishBuilding, which runs awake and onEnable for the active ones in hierarchy order.
    Scene& beginBuildingScene(std::string name, int buildIndex = -1);
    void finishBuilding(Scene& scene);

    // ---- Objects
    GameObject* createObject(std::string name, GameObject* parent = nullptr, Scene* scene = nullptr);
    void destroy(GameObject* object, float delaySeconds = 0); // at the end of the frame or after a delay
    void destroy(Component* component, float delaySeconds = 0);
    void destroyImmediate(GameObject* object);
    void destroyImmediate(Component* component);
    void keepAcrossLoads(GameObject* object) override; // moves its root to the surviving scene

    // ---- Queries over active objects of every loaded scene and the surviving scene,
    // in hierarchy order (scenes in load order, the surviving scene last).
    Component* findFirst(const TypeInfo& type);
    std::vector<Component*> findAll(const TypeInfo& type);
    template <class T> T* findFirst() { return static_cast<T*>(findFirst(T::staticType())); }
    template <class T> std::vector<T*> findAll();
    // Calls fn for each match; the visit order is the hierarchy order.
    template <class T, class F> void forEach(F&& fn);
    // Calls fn for each match active when the visit begins, in hierarchy order, as if on a
    // snapshot taken then: matches activated meanwhile are left out, matches deactivated
    // meanwhile are still visited, destroyed ones never. The snapshot is only taken when a
    // callback changes what is active, so a visit that changes nothing walks the index once.
    template <class T, class F> void forEachActiveAtStart(F&& fn);
    GameObject* findWithTag(std::string_view tag);
    std::vector<GameObject*> findAllWithTag(std::string_view tag);
    // The same into `out` (replacing what it held), for a caller that keeps its buffer.
    void findAllWithTag(std::string_view tag, std::vector<GameObject*>& out);
    // "Root/Child/Leaf", inactive objects included.
    GameObject* findByPath(std::string_view path);

    // ---- The frame loop
    void setFrameStep(float seconds) { frameStep_ = seconds; }
    float frameStep() const { return frameStep_; }
    void runFrame(); // advances real time by the frame step
    void runFrame(float realSeconds);
    void runFrames(int count);
    // Frames of the current step until that much real time has passed: a whole number of steps
    // when the time is one, else enough to cover it.
    int framesFor(double realSeconds) const;
    void runFor(double realSeconds);
    // Runs fn at the end of the current frame (after the destroys).
    void atEndOfFrame(std::function<void()> fn);

    // The world's services (physics, input, scene loading), created on first use and
    // destroyed after every object.
    template <class T> T& service();
    template <class T> T* findService() const;

    size_t objectCount() const { return objectCount_; }

    // This world's clock (Time reads it) and random numbers (Random draws from them).
    Clock& clock() { return clock_; }
    const Clock& clock() const { return clock_; }
    RandomGenerator& random() { return random_; }

private:
    // ---- What objects and components ask of their world (ObjectHost)
    void componentAdded(Component& component) override;
    // The object's flag and its components' copies of it, together.
    void setActiveInHierarchy(GameObject& object, bool active);
    void refreshActive(GameObject& object) override;
    void refreshComponent(Component& component) override;
    void objectMoved(GameObject& object) override { index_.objectMoved(object); }
    void invoke(Behaviour& target, std::string_view method, float delay, float repeat) override;
    void cancelInvoke(Behaviour& target, std::string_view method) override;
    bool isInvoking(const Behaviour& target, std::string_view method) const override;
    RoutineHandle startRoutine(Behaviour& owner, Routine routine) override;
    void stopRoutine(Behaviour& owner, const RoutineHandle& handle) override;
    void stopAllRoutines(Behaviour& owner) override;

    struct TimedDestroy {
        RefBlock* target; // an object or component block
        bool isObject;
        double due;
        float delay; // how far ahead it was set
    };

    void runFixedSteps();
    void endFrame();
    void destroyPending();
    void destroyRoots(Scene& scene);
    void flushDetached();
    // A forEachActiveAtStart in progress; they nest when a callback starts another.
    struct ActiveWalk {
        const std::vector<Component*>& list;
        size_t next = 0;                             // the entry visited next
        std::vector<Component*>* snapshot = nullptr; // the rest of the list, once taken
        ActiveWalk* outer = nullptr;
        World& world;
        ActiveWalk(World& w, const std::vector<Component*>& l) : list(l), outer(w.walks_), world(w) {
            w.walks_ = this;
        }
        ~ActiveWalk();
        ActiveWalk(const ActiveWalk&) = delete;
        ActiveWalk& operator=(const ActiveWalk&) = delete;
    };
    // Before activity changes: every walk in progress keeps what is active in its rest.
    void takeWalkSnapshots();
    void destroyNow(GameObject& object);
    void destroyNow(Component& component);
    void forget(Component& component);
    void deleteObject(GameObject* object);

    static World* current_;

    std::vector<std::unique_ptr<Scene>> scenes_;
    std::vector<std::unique_ptr<Scene>> unloadedScenes_; // freed with the graveyard
    std::vector<Scene*> loadedView_;
    Scene* active_ = nullptr;
    Scene* surviving_ = nullptr;
    size_t objectCount_ = 0;

    Clock clock_;
    RandomGenerator random_;
    QueryIndex index_;
    UpdateLists updates_;
    Scheduler scheduler_{clock_};

    std::vector<TimedDestroy> timedDestroys_;
    std::vector<GameObject*> pendingObjectDestroys_;
    std::vector<Component*> pendingComponentDestroys_;
    std::vector<std::function<void()>> endOfFrame_;
    // Destroyed objects and components wait here until the end of the frame, so pointers held
    // by a loop in progress stay readable (they answer destroyed()).
    std::vector<GameObject*> deadObjects_;
    // While destroys run in a batch (end of frame), destroyed objects stay in their parents'
    // and scenes' lists, marked, until the batch ends (they answer destroyed()).
    bool deferDetach_ = false;
    std::vector<GameObject*> detached_;
    std::vector<Component*> deadComponents_;
    ActiveWalk* walks_ = nullptr;
    // The walks' snapshots, one buffer per nesting level, kept so that a walk allocates
    // nothing once they have grown.
    std::vector<std::unique_ptr<std::vector<Component*>>> walkSnapshots_;
    size_t walkSnapshotsInUse_ = 0;
    std::vector<std::unique_ptr<WorldSystem>> systems_;
    std::vector<const std::type_info*> systemTypes_;
    float frameStep_ = 1.0f / 60.0f;
};

template <class T> T& World::service() {
    if (T* found = findService<T>()) return *found;
    systems_.push_back(std::make_unique<T>(*this));
    systemTypes_.push_back(&typeid(T));
    return static_cast<T&>(*systems_.back());
}

template <class T> T* World::findService() const {
    for (size_t i = 0; i < systems_.size(); ++i)
        if (*systemTypes_[i] == typeid(T)) return static_cast<T*>(systems_[i].get());
    return nullptr;
}

template <class T> std::vector<T*> World::findAll() {
    std::vector<T*> out;
    forEach<T>([&](T& c) { out.push_back(&c); });
    return out;
}

template <class T, class F> void World::forEach(F&& fn) {
    const auto list = index_.all(T::staticType());
    for (Component* c : *list)
        if (c->findable_) fn(*static_cast<T*>(c));
}

template <class T, class F> void World::forEachActiveAtStart(F&& fn) {
    const auto list = index_.all(T::staticType()); // kept whole while callbacks add or remove
    ActiveWalk walk(*this, *list);
    const size_t size = list->size();
    while (walk.next < size && !walk.snapshot) {
        Component* c = (*list)[walk.next++];
        if (c->findable_) fn(*static_cast<T*>(c));
    }
    if (!walk.snapshot) return;
    // Indexed afresh: a nested walk may grow the buffer's list, never this buffer.
    for (size_t i = 0; i < walk.snapshot->size(); ++i) {
        Component* c = (*walk.snapshot)[i];
        if (!c->destroyed_) fn(*static_cast<T*>(c));
    }
}

} // namespace engine
