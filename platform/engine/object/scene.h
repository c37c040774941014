#pragma once
// A scene: a named set of root objects. The world holds the loaded scenes and one surviving
// scene for objects kept across loads.

#include "engine/object/order_node.h"

#include <string>
#include <vector>

namespace engine {

class GameObject;
class World;

class Scene {
public:
    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; } // -1 when not from the build list
    const std::vector<GameObject*>& roots() const { return roots_; }
    bool isSurviving() const { return surviving_; }
    // While a scene is being built, its objects count as inactive: no lifecycle calls run until
    // World::finishBuilding activates it, so that every field is set first.
    bool building() const { return building_; }
    // A root object by name, inactive ones included.
    GameObject* findRoot(const std::string& name) const;

private:
    friend class World;
    friend class GameObject;
    friend class HierarchyOrder;
    Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}

    std::string name_;
    int buildIndex_;
    std::vector<GameObject*> roots_; // owned
    detail::OrderNode order_;
    bool surviving_ = false;
    bool building_ = false;
    bool unloading_ = false;
};

} // namespace engine
