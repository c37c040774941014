/*
 * Gives components weak references, access to their game object, and timed calls and routines.
 * References share one RefBlock per component, made on first request and emptied when the
 * component dies. Behaviour keeps only its enabled flag here and hands the rest to the world of
 * its game object, so these calls need a game object that is already in a world.
 */
#include "engine/component.h"

#include "engine/game_object.h"
#include "engine/routine.h"
#include "engine/transform.h"
#include "engine/world.h"

namespace engine {

Component::~Component() {
    // Those still holding the block then read a null target; the component gives up only its own
    // share, the 1 it was created with.
    if (ref_) {
        ref_->target = nullptr;
        ref_->release();
    }
}

RefBlock* refBlockOf(Component* component) {
    // A destroyed component hands out no block, even if one was made earlier and its memory still
    // exists.
    if (component->destroyed_) return nullptr;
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

void Behaviour::setEnabled(bool enabled) {
    if (enabled_ == enabled || destroyed_) return;
    // Set before the refresh, so the world sees the new state.
    enabled_ = enabled;
    gameObject()->world_->refreshComponent(*this);
}

void Behaviour::invoke(std::string_view method, float delaySeconds) {
    // The 0 is the repeat interval: a single call.
    gameObject()->world_->invoke(*this, method, delaySeconds, 0);
}
void Behaviour::invokeRepeating(std::string_view method, float delaySeconds, float repeatSeconds) {
    gameObject()->world_->invoke(*this, method, delaySeconds, repeatSeconds);
}
void Behaviour::cancelInvoke() {
    gameObject()->world_->cancelInvoke(*this);
}
void Behaviour::cancelInvoke(std::string_view method) {
    gameObject()->world_->cancelInvoke(*this, method);
}
bool Behaviour::isInvoking() const {
    return gameObject()->world_->isInvoking(*this);
}
bool Behaviour::isInvoking(std::string_view method) const {
    return gameObject()->world_->isInvoking(*this, method);
}

RoutineHandle Behaviour::startRoutine(Routine routine) {
    return gameObject()->world_->startRoutine(*this, std::move(routine));
}
void Behaviour::stopRoutine(const RoutineHandle& handle) {
    gameObject()->world_->stopRoutine(*this, handle);
}
void Behaviour::stopAllRoutines() {
    gameObject()->world_->stopAllRoutines(*this);
}

} // namespace engine
