/*
 * Frees coroutine frames that were never handed over with release(), and records timed waits: each
 * stores its kind, deadline and length in the promise, which Scheduler::runRoutines later tests
 * against the clock.
 */
#include "engine/world/routine.h"

#include "engine/core/log.h"
#include "engine/object/game_object.h"
#include "engine/object/object_host.h"
#include "engine/world/world.h"

#include <exception>

namespace engine {

// Swallowing the exception lets the coroutine reach its final suspend point, so Scheduler::resume
// finds it done and frees it like one that returned.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::error(std::string("routine stopped by an exception: ") + e.what());
    } catch (...) {
        Log::error("routine stopped by an exception");
    }
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

void WaitForSeconds::await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = WaitKind::GameSeconds;
    const World* world = World::current();
    // At game time 10, a wait of 2 gives until = 12; span keeps the 2, which scales the tolerance
    // in deadlineReached.
    h.promise().until = (world ? world->clock().time : 0) + seconds;
    h.promise().span = seconds;
}

void WaitForRealSeconds::await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = WaitKind::RealSeconds;
    const World* world = World::current();
    h.promise().until = (world ? world->clock().unscaledTime : 0) + seconds;
    h.promise().span = seconds;
}

// A member of Behaviour, defined here because it takes the routine by value.
RoutineHandle Behaviour::startRoutine(Routine routine) {
    return gameObject()->host_->startRoutine(*this, std::move(routine));
}

} // namespace engine
