#pragma once
// A world's delayed calls (Behaviour::invoke) and resumable routines, on its clock. Delayed
// calls run after update, earliest first; routines are resumed at most once per frame, after
// the delayed calls. Both are dropped when their behaviour is destroyed.

#include "engine/world/routine.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace engine {

class Behaviour;
class Component;
struct Clock;
struct MethodInfo;

class Scheduler {
public:
    explicit Scheduler(const Clock& clock) : clock_(clock) {}
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // ---- Delayed calls of registered methods without arguments (an empty method: every one)
    void invoke(Behaviour& target, std::string_view method, float delay, float repeat);
    void cancelInvoke(Behaviour& target, std::string_view method);
    bool isInvoking(const Behaviour& target, std::string_view method) const;
    void runDue(); // the calls whose time has come

    // ---- Routines
    RoutineHandle startRoutine(Behaviour& owner, Routine routine);
    void stopRoutine(Behaviour& owner, const RoutineHandle& handle);
    void stopAllRoutines(Behaviour& owner);
    static bool hasRoutines(const Component& component);
    void runRoutines(); // resumes those whose wait is over

    // Frees every routine and forgets every delayed call (the world is going).
    void clear();

private:
    struct Invocation {
        Behaviour* target;
        const MethodInfo* method;
        double due;
        double since; // when it was scheduled: its due time is that many seconds of steps on
        float repeat;
        uint64_t sequence;
    };
    struct RunningRoutine {
        Routine::Handle handle;
        Behaviour* owner;
        std::shared_ptr<RoutineState> state;
        int lastFrame;
        bool stopRequested; // stopped while busy: freed when control comes back
        bool busy;          // executing: resumed or testing its condition
    };

    void resume(size_t index);
    void stopEntry(RunningRoutine& r);
    bool finishIfStopped(size_t index);

    const Clock& clock_;
    std::vector<Invocation> invocations_;
    uint64_t invokeSequence_ = 0;
    std::vector<RunningRoutine> routines_;
};

} // namespace engine
