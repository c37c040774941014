/*
 * Builds and edits the object tree and answers searches over it. Structural changes are made here
 * on the object's own lists and flags, then reported to the host, which recomputes the active
 * state and the order and fires lifecycle hooks. Destroyed objects and components can still be
 * listed for a while, so the searches by name or type skip them and the mutators check the
 * destroyed flag first.
 */
#include "engine/object/game_object.h"

#include "engine/core/log.h"
#include "engine/object/object_host.h"
#include "engine/object/scene.h"
#include "engine/object/transform.h"

#include <algorithm>

namespace engine {

GameObject::GameObject(ObjectHost& host, Scene& scene, std::string name)
    : host_(&host), scene_(&scene), name_(std::move(name)) {
    // The transform is a member, not a heap component, so it is wired up by hand instead of
    // through addComponent. Listing it first keeps it visible to the component searches.
    transform_.gameObject_ = this;
    componentList_.push_back(&transform_);
}

GameObject::~GameObject() {
    if (ref_) {
        ref_->target = nullptr;
        ref_->release();
    }
}

RefBlock* refBlockOf(GameObject* object) {
    if (object->destroyed_) return nullptr;
    // The block carries no type for an object, so Ref::type() answers null for object references.
    if (!object->ref_) object->ref_ = new RefBlock{object, nullptr, 1};
    return object->ref_;
}

void GameObject::setLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::warning("layer " + std::to_string(layer) + " of " + path() + " is outside 0..31");
        // Layer 40 becomes 31 and -1 becomes 0, so layer_ always fits a 32-bit mask.
        layer = std::clamp(layer, 0, 31);
    }
    layer_ = static_cast<uint8_t>(layer);
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active || destroyed_) return;
    activeSelf_ = active;
    // Only the object's own flag changed above; activeInHierarchy_ here and below is left to the
    // host.
    host_->refreshActive(*this);
}

bool GameObject::isChildOf(const GameObject* ancestor) const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (o == ancestor) return true;
    return false;
}

void GameObject::setParent(GameObject* parent, bool keepWorldPose) {
    if (parent == parent_ || destroyed_) return;
    if (parent && parent->destroyed_) {
        Log::error("cannot put " + path() + " under " + parent->path() + ": that object is destroyed");
        return;
    }
    // isChildOf counts the object itself, so this also refuses an object as its own parent. A
    // cycle would make the walks up parent_ endless.
    if (parent && parent->isChildOf(this)) {
        Log::error("cannot put " + path() + " under its own descendant " + parent->path());
        return;
    }
    // Read before relinking, because world values depend on the parent chain that is about to
    // change.
    const Vector3 position = transform_.position();
    const Quaternion rotation = transform_.rotation();
    const Vector3 scale = transform_.lossyScale();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    } else {
        auto& roots = scene_->roots_;
        roots.erase(std::remove(roots.begin(), roots.end(), this), roots.end());
    }
    parent_ = parent;
    // With no new parent the object becomes a root of the scene it is already in.
    Scene* home = parent ? parent->scene_ : scene_;
    if (parent)
        parent->children_.push_back(this);
    else
        home->roots_.push_back(this);
    if (home != scene_) {
        // Every descendant stores its own scene pointer, so the whole subtree is rewritten.
        auto move = [&](auto& self, GameObject& o) -> void {
            o.scene_ = home;
            for (GameObject* c : o.children_) self(self, *c);
        };
        move(move, *this);
    }
    if (keepWorldPose) {
        transform_.setPositionAndRotation(position, rotation);
        const Vector3 parentScale = parent ? parent->transform_.lossyScale() : Vector3::one();
        // A world scale of 6 under a parent scale of 2 gives a local 3. Under a parent scale of 0
        // the world value is kept as it is, which avoids the division.
        auto safe = [](float s, float p) { return p != 0 ? s / p : s; };
        transform_.setLocalScale(
            {safe(scale.x, parentScale.x), safe(scale.y, parentScale.y), safe(scale.z, parentScale.z)});
    }
    // Both calls come after the links are final, since order and active state follow from the new
    // ancestors.
    host_->objectMoved(*this);
    host_->refreshActive(*this);
}

// Takes one name per round: "a/b" looks for "a" among the children, then "b" below it. The first
// live match is final, so a later sibling of the same name is not tried. An empty path gives the
// object itself.
GameObject* GameObject::find(std::string_view path) const {
    const GameObject* at = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const GameObject* next = nullptr;
        for (const GameObject* child : at->children_)
            if (child->name_ == part && !child->destroyed_) {
                next = child;
                break;
            }
        if (!next) return nullptr;
        at = next;
    }
    return const_cast<GameObject*>(at);
}

std::string GameObject::path() const {
    std::string text = name_;
    for (const GameObject* o = parent_; o; o = o->parent_) text = o->name_ + "/" + text;
    return text;
}

void GameObject::keepAcrossLoads() {
    host_->keepAcrossLoads(this);
}

Component* GameObject::addComponent(const TypeInfo& type) {
    if (destroyed_) return nullptr;
    if (!type.canCreate()) {
        Log::error("cannot add a " + type.name() + " to " + path() + ": the class cannot be created");
        return nullptr;
    }
    if (type.isA(Transform::staticType())) {
        Log::error("cannot add a second Transform to " + path());
        return nullptr;
    }
    // The raw pointer is now owned through componentList_. The owner is set and the component
    // listed before the host hears of it, because refreshComponent may run awake, which can
    // already use gameObject() and sibling lookups.
    Component* component = type.create().release();
    component->gameObject_ = this;
    componentList_.push_back(component);
    host_->componentAdded(*component);
    host_->refreshComponent(*component);
    return component;
}

Component* GameObject::getComponent(const TypeInfo& type) const {
    for (Component* c : componentList_)
        if (!c->destroyed_ && c->type().isA(type)) return c;
    return nullptr;
}

Component* GameObject::getComponentExact(const TypeInfo& type) const {
    // Compares descriptor addresses, so a subclass does not match as it does in getComponent.
    for (Component* c : componentList_)
        if (!c->destroyed_ && &c->type() == &type) return c;
    return nullptr;
}

Component* GameObject::getComponentInChildren(const TypeInfo& type, bool includeInactive) const {
    // An inactive object ends the search for its whole subtree, not just for itself.
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (Component* c = getComponent(type)) return c;
    for (const GameObject* child : children_)
        if (Component* c = child->getComponentInChildren(type, includeInactive)) return c;
    return nullptr;
}

void GameObject::collectComponentsInChildren(const TypeInfo& type, bool includeInactive,
                                             std::vector<Component*>& out) const {
    if (!includeInactive && !activeInHierarchy_) return;
    // Appends to out without clearing it, which lets the recursion gather everything in one list,
    // parents before children.
    for (Component* c : componentList_)
        if (!c->destroyed_ && c->type().isA(type)) out.push_back(c);
    for (const GameObject* child : children_) child->collectComponentsInChildren(type, includeInactive, out);
}

} // namespace engine
