#include "engine/world/scheduler.h"

#include "engine/core/log.h"
#include "engine/object/binding.h"
#include "engine/object/game_object.h"
#include "engine/world/time.h"

#include <algorithm>

namespace engine {

namespace {
// Shorter intervals would hold a frame in the same call for ever.
constexpr float kMinimumRepeat = 0.00001f;
} // namespace

// ---------------------------------------------------------------- delayed calls

void Scheduler::invoke(Behaviour& target, std::string_view method, float delay, float repeat) {
    const MethodInfo* info = findMethodFor(target.type(), method, Value{});
    if (!info || info->argType != ValueType::Null) {
        Log::error("cannot call \"" + std::string(method) + "\" on " + target.type().name() + " of " +
                   target.gameObject()->path() + ": no such method without arguments");
        return;
    }
    if (target.destroyed()) return;
    if (repeat != 0 && !(repeat >= kMinimumRepeat)) {
        Log::error("cannot repeat \"" + std::string(method) + "\" on " + target.gameObject()->path() +
                   " every " + std::to_string(repeat) + " s: the interval must be at least 0.00001 s");
        return;
    }
    const double now = clock_.time;
    invocations_.push_back({&target, info, now + std::max(0.0f, delay), now, repeat, invokeSequence_++});
}

void Scheduler::cancelInvoke(Behaviour& target, std::string_view method) {
    std::erase_if(invocations_, [&](const Invocation& i) {
        return i.target == &target && (method.empty() || i.method->name == method);
    });
}

bool Scheduler::isInvoking(const Behaviour& target, std::string_view method) const {
    return std::any_of(invocations_.begin(), invocations_.end(), [&](const Invocation& i) {
        return i.target == &target && (method.empty() || i.method->name == method);
    });
}

// Runs the delayed calls that are due, earliest first (a repeating one as often as its time
// has come). A call scheduled meanwhile waits for the next frame, even with no delay, so a
// method that schedules itself cannot hold the frame forever.
void Scheduler::runDue() {
    const double now = clock_.time;
    const uint64_t scheduledBefore = invokeSequence_;
    for (;;) {
        auto due = invocations_.end();
        for (auto it = invocations_.begin(); it != invocations_.end(); ++it)
            if (deadlineReached(now, it->due, it->due - it->since) && it->sequence < scheduledBefore &&
                (due == invocations_.end() || it->due < due->due ||
                 (it->due == due->due && it->sequence < due->sequence)))
                due = it;
        if (due == invocations_.end()) return;
        Behaviour* target = due->target;
        const MethodInfo* method = due->method;
        if (due->repeat > 0) {
            due->due += due->repeat;
        } else {
            invocations_.erase(due);
        }
        method->invoke(*target, Value{});
    }
}

// ---------------------------------------------------------------- routines

Scheduler::~Scheduler() {
    clear();
}

void Scheduler::clear() {
    for (auto& r : routines_)
        if (r.handle) r.handle.destroy();
    routines_.clear();
    invocations_.clear();
}

bool Scheduler::hasRoutines(const Component& component) {
    return component.routineCount_ > 0;
}

RoutineHandle Scheduler::startRoutine(Behaviour& owner, Routine routine) {
    Routine::Handle handle = routine.release();
    if (!handle) return {};
    if (owner.destroyed() || !owner.gameObject()->activeInHierarchy()) {
        Log::error("cannot start a routine on " + owner.gameObject()->path() + ": the object is inactive");
        handle.destroy();
        return {};
    }
    auto state = handle.promise().state;
    routines_.push_back({handle, &owner, state, clock_.frameCount, false, false});
    ++owner.routineCount_;
    resume(routines_.size() - 1); // runs to its first wait, in the caller's frame
    return RoutineHandle(state);
}

// Ends one routine. One that is executing (resumed, maybe under a routine it started, or
// testing its condition) cannot be freed under itself: it is freed when control comes back.
void Scheduler::stopEntry(RunningRoutine& r) {
    r.state->done = true;
    if (r.owner->routineCount_ > 0) --r.owner->routineCount_;
    if (r.busy) {
        r.stopRequested = true;
    } else {
        r.handle.destroy();
        r.handle = {};
    }
}

void Scheduler::stopRoutine(Behaviour& owner, const RoutineHandle& handle) {
    for (RunningRoutine& r : routines_)
        if (r.owner == &owner && r.state == handle.state() && r.handle && !r.stopRequested) stopEntry(r);
}

void Scheduler::stopAllRoutines(Behaviour& owner) {
    if (owner.routineCount_ == 0) return;
    for (RunningRoutine& r : routines_)
        if (r.owner == &owner && r.handle && !r.stopRequested) stopEntry(r);
    owner.routineCount_ = 0;
}

// Frees a routine that was stopped while it was executing; true if it was.
bool Scheduler::finishIfStopped(size_t index) {
    RunningRoutine& r = routines_[index];
    r.busy = false;
    if (!r.stopRequested) return false;
    r.handle.destroy();
    r.handle = {};
    return true;
}

void Scheduler::resume(size_t index) {
    Routine::Handle handle = routines_[index].handle;
    routines_[index].lastFrame = clock_.frameCount;
    routines_[index].busy = true;
    handle.promise().wait = WaitKind::None;
    handle.promise().condition = nullptr;
    handle.promise().awaited.reset();
    handle.resume();
    if (finishIfStopped(index)) return; // the list may have grown meanwhile: index again
    if (handle.done()) {
        RunningRoutine& r = routines_[index];
        r.state->done = true;
        if (r.owner->routineCount_ > 0) --r.owner->routineCount_;
        handle.destroy();
        r.handle = {};
    }
}

void Scheduler::runRoutines() {
    const Clock& c = clock_;
    for (size_t i = 0; i < routines_.size(); ++i) {
        RunningRoutine& r = routines_[i];
        if (!r.handle || r.lastFrame == c.frameCount) continue;
        auto& p = r.handle.promise();
        bool ready = false;
        switch (p.wait) {
        case WaitKind::None:
        case WaitKind::NextFrame:
            ready = true;
            break;
        case WaitKind::GameSeconds:
            ready = deadlineReached(c.time, p.until, p.span);
            break;
        case WaitKind::RealSeconds:
            ready = deadlineReached(c.unscaledTime, p.until, p.span);
            break;
        case WaitKind::Until:
            // The condition is the routine's code: it may stop the routine or start others.
            r.busy = true;
            ready = !p.condition || p.condition();
            if (finishIfStopped(i)) continue;
            break;
        case WaitKind::Routine:
            ready = !p.awaited || p.awaited->done;
            break;
        }
        if (ready) resume(i);
    }
    std::erase_if(routines_, [](const RunningRoutine& r) { return !r.handle; });
}

} // namespace engine
