#pragma once
// What objects and components ask of the world that holds them: lifecycle bookkeeping and the
// delayed calls and routines of behaviours. The world implements it, so that this layer needs
// nothing of the world's own headers.

#include <string>
#include <string_view>

namespace engine {

class Behaviour;
class Component;
class GameObject;
class Routine;
class RoutineHandle;

class ObjectHost {
public:
    // Lifecycle plumbing used by GameObject and Component.
    virtual void componentAdded(Component& component) = 0;
    virtual void refreshActive(GameObject& object) = 0;      // recompute active-in-hierarchy below object
    virtual void refreshComponent(Component& component) = 0; // fire awake/onEnable/onDisable as due
    virtual void objectMoved(GameObject& object) = 0;        // put last under a new parent or scene
    virtual void keepAcrossLoads(GameObject* object) = 0;

    // Delayed calls and routines, used through Behaviour.
    virtual void invoke(Behaviour& target, std::string_view method, float delay, float repeat) = 0;
    virtual void cancelInvoke(Behaviour& target, std::string_view method) = 0;
    virtual bool isInvoking(const Behaviour& target, std::string_view method) const = 0;
    virtual RoutineHandle startRoutine(Behaviour& owner, Routine routine) = 0;
    virtual void stopRoutine(Behaviour& owner, const RoutineHandle& handle) = 0;
    virtual void stopAllRoutines(Behaviour& owner) = 0;

protected:
    ~ObjectHost() = default;
};

} // namespace engine
