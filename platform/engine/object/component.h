#pragma once
// Components and behaviours: the pieces attached to scene objects that the engine drives.
//
// Lifecycle, as the engine calls it:
//   awake      once, when the object is first active in the hierarchy (at once if it already is)
//   onEnable   each time "enabled and active in the hierarchy" becomes true (after awake)
//   start      once, before the first update, only while enabled; a behaviour enabled during a
//              frame starts at the beginning of the next one
//   update, lateUpdate, fixedUpdate   per frame / per physics step, only while enabled and active
//   onDisable  each time that state becomes false
//   onDestroy  when destroyed, only if awake ran
// Plain components get awake, onEnable, onDisable and onDestroy; behaviours add the rest.

#include "engine/object/ref.h"
#include "engine/object/type_info.h"

#include <string>
#include <string_view>

namespace engine {

class GameObject;
class Transform;
class Collider;
class World;
class Routine;
class RoutineHandle;
class UpdateLists;
class QueryIndex;
class Scheduler;

namespace detail {
// A behaviour's place in its world's per-frame lists; only UpdateLists reads or writes it.
struct UpdateEntry {
    int32_t update = -1, late = -1, fixed = -1; // slots in the lists, -1 when not in one
    bool started = false;
    bool startQueued = false;
};
// A component's place in its world's query index; only QueryIndex reads or writes it.
struct IndexEntry {
    uint64_t sequence = 0; // increases with every component added: the order on its object
    int32_t typeSlot = -1; // index in the list of this exact class
};
} // namespace detail

class Component {
public:
    static const TypeInfo& staticType() {
        static const TypeInfo& info = TypeInfo::defineRoot("Component");
        return info;
    }
    virtual const TypeInfo& type() const { return staticType(); }

    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    GameObject* gameObject() const { return gameObject_; }
    Transform& transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool compareTag(std::string_view tag) const;

    // The component's own switch. Behaviours and colliders offer setEnabled (and the field
    // "enabled"); other components are always enabled.
    bool enabled() const { return enabled_; }
    // Enabled and on an object active in the hierarchy: the state onEnable/onDisable follow.
    bool isActiveAndEnabled() const { return notifiedEnabled_; }
    bool destroyed() const { return destroyed_; }

    // Sibling lookups, as on the owning object.
    template <class T> T* getComponent() const;
    template <class T> T* getComponentInChildren(bool includeInactive = false) const;

protected:
    void setEnabled(bool enabled);

    virtual void awake() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}

private:
    friend class GameObject;
    friend class World; // the lifecycle flags
    friend class Behaviour;
    friend class UpdateLists;
    friend class QueryIndex;
    friend class Scheduler;
    friend RefBlock* refBlockOf(Component*);

    GameObject* gameObject_ = nullptr;
    RefBlock* ref_ = nullptr;
    // Marked so that what follows fills their padding: a transform stays as small as before.
    [[no_unique_address]] detail::IndexEntry index_;
    [[no_unique_address]] detail::UpdateEntry updates_;
    uint16_t routineCount_ = 0; // kept by the Scheduler
    bool enabled_ = true;
    bool awoken_ = false;
    bool notifiedEnabled_ = false;
    bool destroyed_ = false;
    bool destroyQueued_ = false;
    // Not destroyed and on an object active in the hierarchy: what queries find. Kept by the
    // world before any callback of a change runs, so that a query reads the component alone
    // and not its object, a cache line further.
    bool findable_ = false;
};

class Behaviour : public Component {
public:
    static const TypeInfo& staticType() {
        static const TypeInfo& info = TypeInfo::define<Behaviour, Component>("Behaviour");
        return info;
    }
    const TypeInfo& type() const override { return staticType(); }

    using Component::setEnabled;

    // Delayed calls of registered methods by name, on game time. They run even while the
    // behaviour is disabled or its object inactive, and are dropped when it is destroyed.
    void invoke(std::string_view method, float delaySeconds);
    void invokeRepeating(std::string_view method, float delaySeconds, float repeatSeconds);
    void cancelInvoke();
    void cancelInvoke(std::string_view method);
    bool isInvoking() const;
    bool isInvoking(std::string_view method) const;

    // Resumable routines; stopped when the object becomes inactive or is destroyed.
    RoutineHandle startRoutine(Routine routine);
    void stopRoutine(const RoutineHandle& handle);
    void stopAllRoutines();

protected:
    friend class UpdateLists; // calls the hooks
    virtual void start() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void fixedUpdate() {}

public:
    // Trigger volumes (delivered by the physics world) with the other collider.
    virtual void onTriggerEnter(Collider& /*other*/) {}
    virtual void onTriggerStay(Collider& /*other*/) {}
    virtual void onTriggerExit(Collider& /*other*/) {}
};

// ---- TypeInfo::define, which needs Behaviour complete to see overridden hooks.

namespace detail {
template <class C> constexpr bool overridesUpdate() {
    if constexpr (std::is_base_of_v<Behaviour, C>)
        return !std::is_same_v<decltype(&C::update), void (Behaviour::*)()>;
    return false;
}
template <class C> constexpr bool overridesLateUpdate() {
    if constexpr (std::is_base_of_v<Behaviour, C>)
        return !std::is_same_v<decltype(&C::lateUpdate), void (Behaviour::*)()>;
    return false;
}
template <class C> constexpr bool overridesFixedUpdate() {
    if constexpr (std::is_base_of_v<Behaviour, C>)
        return !std::is_same_v<decltype(&C::fixedUpdate), void (Behaviour::*)()>;
    return false;
}
// Access to protected hooks for the checks above.
template <class C> struct HookProbe : C {
    using C::fixedUpdate;
    using C::lateUpdate;
    using C::update;
};
} // namespace detail

template <class C, class B> TypeInfo& TypeInfo::define(const char* name) {
    static_assert(std::is_base_of_v<B, C>, "VH_COMPONENT: the base class must be a base of the class");
    TypeInfo& info = make(name, &B::staticType());
    if constexpr (!std::is_abstract_v<C> && std::is_default_constructible_v<C>)
        info.factory_ = []() -> Component* { return new C(); };
    if constexpr (std::is_base_of_v<Behaviour, C>) {
        info.isBehaviour_ = true;
        info.hasUpdate_ = B::staticType().hasUpdate_ || detail::overridesUpdate<detail::HookProbe<C>>();
        info.hasLateUpdate_ =
            B::staticType().hasLateUpdate_ || detail::overridesLateUpdate<detail::HookProbe<C>>();
        info.hasFixedUpdate_ =
            B::staticType().hasFixedUpdate_ || detail::overridesFixedUpdate<detail::HookProbe<C>>();
    }
    return info;
}

} // namespace engine
