/*
 * Connects a component to its owning object: name, tag and transform are read from that object,
 * while enable changes, delayed calls and routines go on to the object's host. All of these need
 * gameObject_ to be set, so they work only once the component is attached. Weak references share
 * one block per component, made on first demand.
 */
#include "engine/object/component.h"

#include "engine/object/game_object.h"
#include "engine/object/object_host.h"
#include "engine/object/transform.h"

namespace engine {

// The block can outlive the component. Clearing target makes the remaining references read as
// null, and release gives up only the component's own count.
Component::~Component() {
    if (ref_) {
        ref_->target = nullptr;
        ref_->release();
    }
}

RefBlock* refBlockOf(Component* component) {
    if (component->destroyed_) return nullptr;
    // The count starts at 1 for the component itself; two Refs make it 3, and the component's
    // death leaves 2.
    if (!component->ref_) component->ref_ = new RefBlock{component, &component->type(), 1};
    return component->ref_;
}

Transform& Component::transform() const {
    return gameObject_->transform();
}
const std::string& Component::name() const {
    return gameObject_->name();
}
const std::string& Component::tag() const {
    return gameObject_->tag();
}
bool Component::compareTag(std::string_view tag) const {
    return gameObject_->compareTag(tag);
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled || destroyed_) return;
    enabled_ = enabled;
    gameObject()->host_->refreshComponent(*this);
}

void Behaviour::invoke(std::string_view method, float delaySeconds) {
    gameObject()->host_->invoke(*this, method, delaySeconds, 0);
}
void Behaviour::invokeRepeating(std::string_view method, float delaySeconds, float repeatSeconds) {
    gameObject()->host_->invoke(*this, method, delaySeconds, repeatSeconds);
}
void Behaviour::cancelInvoke() {
    gameObject()->host_->cancelInvoke(*this, {});
}
void Behaviour::cancelInvoke(std::string_view method) {
    gameObject()->host_->cancelInvoke(*this, method);
}
bool Behaviour::isInvoking() const {
    return gameObject()->host_->isInvoking(*this, {});
}
bool Behaviour::isInvoking(std::string_view method) const {
    return gameObject()->host_->isInvoking(*this, method);
}

// Behaviour::startRoutine is defined with the routine type (world/routine.cpp).
void Behaviour::stopRoutine(const RoutineHandle& handle) {
    gameObject()->host_->stopRoutine(*this, handle);
}
void Behaviour::stopAllRoutines() {
    gameObject()->host_->stopAllRoutines(*this);
}

} // namespace engine
