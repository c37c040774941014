#pragma once
// A world's index for queries by class: the live components of each exact class, the
// hierarchy order, and for each class queried so far its components and its subclasses' in
// hierarchy order (scenes in load order, the surviving scene last; an object, its components
// in the order they were added, then its children).
//
// The cached lists follow changes without a walk: components added since a query are sorted
// in at the next one, destroyed ones are skipped and dropped at the end of the frame, and only
// an object moved to a new parent or scene has the lists sorted again.

#include "engine/world/hierarchy_order.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Component;
class GameObject;
class Scene;
class TypeInfo;

class QueryIndex {
public:
    void add(Component& component);
    void remove(Component& component); // it is destroyed

    void sceneAdded(Scene& scene, Scene& surviving) { order_.sceneAdded(scene, surviving); }
    void sceneRemoved(Scene& scene) { order_.sceneRemoved(scene); }
    void objectAdded(GameObject& object) { order_.added(object); } // last under its parent or scene
    void objectMoved(GameObject& object);                          // likewise, with its subtree
    void objectRemoved(GameObject& object) { HierarchyOrder::removed(object); } // before it is freed

    // Every component of the class or a subclass, in hierarchy order, inactive and destroyed
    // ones included. Shared so that a visit in progress keeps its list when a callback changes
    // the structure.
    std::shared_ptr<const std::vector<Component*>> all(const TypeInfo& type);

    // Forgets destroyed components, before their memory is freed.
    void dropDestroyed();

private:
    struct Cache {
        bool sorted = false;           // false: rebuild from the lists by class
        bool destroyed = false;        // some entries are destroyed
        std::vector<Component*> added; // since the list was last brought up to date
        std::shared_ptr<const std::vector<Component*>> all;
    };

    static bool before(const Component* a, const Component* b);
    void rebuild(const TypeInfo& type, Cache& cache);
    static void merge(Cache& cache);

    HierarchyOrder order_;
    std::vector<std::vector<Component*>> byType_; // exact class id -> live components
    std::vector<Cache> caches_;                   // queried class id -> its list
    uint64_t sequence_ = 0;
};

} // namespace engine
