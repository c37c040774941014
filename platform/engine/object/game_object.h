#pragma once
// Scene objects: a name, a tag, a layer, an active flag, a place in the hierarchy and the
// components attached to it. Every object has a Transform. Objects are created through the
// world (World::createObject or GameObject::create) and owned by their scene.

#include "engine/object/component.h"
#include "engine/object/order_node.h"
#include "engine/object/transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class ObjectHost;
class Scene;

class GameObject {
public:
    // A new active object at the origin: a root of the active scene, or a child of `parent`.
    static GameObject* create(std::string name, GameObject* parent = nullptr);

    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer); // 0..31; others are clamped with a warning

    // The object's own flag, and whether it and every ancestor are active.
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    Transform& transform() const { return transform_; }
    GameObject* parent() const { return parent_; }
    // While the end-of-frame destroys run, a child destroyed in the same pass may still be
    // listed (it answers destroyed()).
    const std::vector<GameObject*>& children() const { return children_; }
    // Moves the object under `parent` (null: to the root of its scene), keeping its world pose.
    void setParent(GameObject* parent, bool keepWorldPose = true);
    // A descendant by relative path "a/b/c", inactive ones included.
    GameObject* find(std::string_view path) const;
    // "Root/Child/Grandchild".
    std::string path() const;
    bool isChildOf(const GameObject* ancestor) const;

    Scene* scene() const { return scene_; }
    bool destroyed() const { return destroyed_; }
    // Marked to survive scene loads (it moves to the world's surviving scene).
    void keepAcrossLoads();

    // Components.
    Component* addComponent(const TypeInfo& type); // null if the class cannot be created
    template <class T> T* addComponent();
    const std::vector<Component*>& components() const { return componentList_; }
    Component* getComponent(const TypeInfo& type) const; // first of the class or a subclass
    Component* getComponentExact(const TypeInfo& type) const;
    template <class T> T* getComponent() const { return static_cast<T*>(getComponent(T::staticType())); }
    template <class T> std::vector<T*> getComponents() const;
    // On this object and its active descendants, depth first (inactive ones with the flag).
    Component* getComponentInChildren(const TypeInfo& type, bool includeInactive = false) const;
    template <class T> T* getComponentInChildren(bool includeInactive = false) const {
        return static_cast<T*>(getComponentInChildren(T::staticType(), includeInactive));
    }
    template <class T> std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;

    // Increases along a depth-first walk of the world's scenes (in load order, the surviving
    // scene last); kept up to date by the world.
    uint64_t hierarchyOrder() const { return order_.key; }

private:
    friend class World;
    friend class HierarchyOrder;
    friend class Scene;
    friend class Transform;
    friend class Component;
    friend class Behaviour;
    friend RefBlock* refBlockOf(GameObject*);
    GameObject(ObjectHost& host, Scene& scene, std::string name);

    void collectComponentsInChildren(const TypeInfo& type, bool includeInactive,
                                     std::vector<Component*>& out) const;

    ObjectHost* host_;
    Scene* scene_;
    GameObject* parent_ = nullptr;
    RefBlock* ref_ = nullptr;
    std::string name_;
    std::string tag_ = "Untagged";
    std::vector<GameObject*> children_;     // owned: deleted by the world
    std::vector<Component*> componentList_; // owned, the transform first
    // Made and freed with the object, in its allocation; mutable as a pointer would be.
    mutable Transform transform_;
    detail::OrderNode order_;
    uint8_t layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyed_ = false;
    bool destroyQueued_ = false;
    bool detachPending_ = false; // destroyed, still in its parent's or scene's list
};

template <class T> T* GameObject::addComponent() {
    return static_cast<T*>(addComponent(T::staticType()));
}

template <class T> std::vector<T*> GameObject::getComponents() const {
    std::vector<T*> out;
    for (Component* c : componentList_)
        if (!c->destroyed() && c->type().isA(T::staticType())) out.push_back(static_cast<T*>(c));
    return out;
}

template <class T> std::vector<T*> GameObject::getComponentsInChildren(bool includeInactive) const {
    std::vector<Component*> found;
    collectComponentsInChildren(T::staticType(), includeInactive, found);
    std::vector<T*> out;
    out.reserve(found.size());
    for (Component* c : found) out.push_back(static_cast<T*>(c));
    return out;
}

template <class T> T* Component::getComponent() const {
    return gameObject_->getComponent<T>();
}
template <class T> T* Component::getComponentInChildren(bool includeInactive) const {
    return gameObject_->getComponentInChildren<T>(includeInactive);
}

} // namespace engine
