#pragma once
// Builds a parsed scene into a scene of the world, in steps so that an asynchronous load can
// spread the work over frames. First every object and component is created (the scene is
// being built, so nothing gets a lifecycle call), then every field is set and every
// reference resolved. Activation is the caller's: World::finishBuilding.

#include "engine/scene/detail/scene_source.h"
#include "engine/scene/detail/scene_values.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Component;
class GameObject;
class Scene;
class World;

class SceneBuilder {
public:
    // How deep objects may nest through "children" (prefab instances' children included).
    static constexpr uint32_t MaxDepth = 1000;

    SceneBuilder(World& world, std::shared_ptr<const SceneSource> source, Scene& scene);

    // Does about `budget` units of work (an object, a component, a component's fields); true
    // once the scene is complete or the build failed.
    bool step(size_t budget);
    bool finished() const { return phase_ == Phase::Done; }
    bool failed() const { return !error_.empty(); }
    // One line naming the file, the object path and the field.
    const std::string& error() const { return error_; }
    float progress() const;
    Scene& scene() const { return scene_; }

private:
    // One file's say about an object or a component: a scene entry, a prefab's root, or a
    // prefab instance's overrides. Ids resolve in the layer's scope.
    struct Layer {
        JsonValue json;
        const SceneDocument* doc;
        size_t scope;
    };
    // The prefab instances an object sits in, innermost first.
    struct PrefabLink {
        const std::string* name;
        const PrefabLink* outer;
    };
    struct ObjectTask {
        std::vector<Layer> layers; // innermost (the prefab's own description) first
        GameObject* parent;
        const PrefabLink* prefabs = nullptr; // its own and its ancestors'
        uint32_t depth = 1;                  // 1 for a root
    };
    struct FieldTask {
        Component* component;
        uint32_t firstSource = 0, sourceCount = 0; // its descriptions in sources_, applied in order
    };
    enum class Phase { Objects, Fields, Done };

    void start();
    void buildObject(ObjectTask& task);
    void expandPrefabs(ObjectTask& task, const std::string& path);
    void applyObjectKeys(GameObject& object, const Layer& layer);
    void addComponents(GameObject& object, const std::vector<Layer>& layers);
    void setFields(const FieldTask& task);
    [[noreturn]] void fail(const SceneDocument* doc, const std::string& objectPath,
                           const std::string& detail);

    World& world_;
    std::shared_ptr<const SceneSource> source_;
    Scene& scene_;
    Phase phase_ = Phase::Objects;
    bool started_ = false;
    std::string error_;
    std::vector<IdScope> scopes_;
    std::deque<ObjectTask> objects_;
    std::deque<PrefabLink> prefabLinks_; // what the tasks' chains point into
    std::vector<FieldTask> fields_;
    std::vector<Layer> sources_;
    size_t nextField_ = 0;
    size_t done_ = 0;
};

// The error every load failure starts with: `cannot load scene "NAME": `.
std::string sceneLoadError(const std::string& sceneName, const std::string& detail);

} // namespace engine
