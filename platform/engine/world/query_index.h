#pragma once
// A world's index for queries by class: the live components of each exact class, and for each
// class queried so far the components of it and its subclasses in hierarchy order (scenes in
// load order, the surviving scene last; an object before its components, then its children).

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Component;
class TypeInfo;
class World;

class QueryIndex {
public:
    explicit QueryIndex(World& world) : world_(world) {}

    void add(Component& component);
    void remove(Component& component);
    // Objects were added, removed or moved: the cached lists and the order are out of date.
    void structureChanged() { ++structureEpoch_; }

    // Every component of the class or a subclass, in hierarchy order, inactive and destroyed
    // ones included. Shared so that a visit in progress keeps its list when a callback changes
    // the structure.
    std::shared_ptr<const std::vector<Component*>> all(const TypeInfo& type);

private:
    struct Cache {
        uint64_t epoch = ~0ull;
        std::shared_ptr<const std::vector<Component*>> all;
    };

    void ensureHierarchyOrder();

    World& world_;
    std::vector<std::vector<Component*>> byType_; // exact class id -> live components
    std::vector<Cache> caches_;                   // queried class id -> cache
    uint64_t structureEpoch_ = 1;
    uint64_t orderEpoch_ = 0;
};

} // namespace engine
