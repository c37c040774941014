#pragma once
// Resumable routines as C++20 coroutines. A routine is a member function returning Routine
// that co_awaits one of the waits below; start it with Behaviour::startRoutine. The world
// resumes each routine at most once per frame, after the per-frame calls.
//
//   Routine Blink() {
//       co_await WaitForSeconds(2);       // game time: stops while the time scale is 0
//       co_await WaitForRealSeconds(1);   // real time
//       co_await WaitUntil([this] { return ready; }); // tested once per frame
//       co_await NextFrame();
//   }
//
// GCC 12 destroys temporaries with captures twice when they are built inside a co_await
// expression; give a waiting condition that captures anything with a destructor a name first:
//   WaitUntil loaded([op] { return op->isDone(); });
//   co_await loaded;

#include "engine/core/portable/coroutine.h"

#include <functional>
#include <memory>

namespace engine {

enum class WaitKind { None, NextFrame, GameSeconds, RealSeconds, Until, Routine };

struct RoutineState {
    bool done = false;
};

// Refers to a started routine: asks whether it has finished, and can be awaited.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineState> state) : state_(std::move(state)) {}
    bool valid() const { return state_ != nullptr; }
    bool done() const { return !state_ || state_->done; }
    const std::shared_ptr<RoutineState>& state() const { return state_; }

private:
    std::shared_ptr<RoutineState> state_;
};

class Routine {
public:
    struct promise_type {
        WaitKind wait = WaitKind::None;
        double until = 0;                      // deadline for the timed waits
        double span = 0;                       // and how far ahead it was set
        std::function<bool()> condition;       // for WaitUntil
        std::shared_ptr<RoutineState> awaited; // for waiting on another routine
        std::shared_ptr<RoutineState> state = std::make_shared<RoutineState>();

        Routine get_return_object() {
            return Routine(coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : handle_(handle) {}
    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Hands the coroutine over to the scheduler.
    Handle release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

private:
    Handle handle_;
};

// The awaitable waits. Each records in the promise what the scheduler must test.
namespace detail {
struct WaitBase {
    bool await_ready() const noexcept { return false; }
    void await_resume() const noexcept {}
};
} // namespace detail

struct NextFrame : detail::WaitBase {
    void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = WaitKind::NextFrame; }
};

struct WaitForSeconds : detail::WaitBase {
    explicit WaitForSeconds(float s) : seconds(s) {}
    float seconds;
    void await_suspend(Routine::Handle h) const noexcept;
};

struct WaitForRealSeconds : detail::WaitBase {
    explicit WaitForRealSeconds(float s) : seconds(s) {}
    float seconds;
    void await_suspend(Routine::Handle h) const noexcept;
};

struct WaitUntil : detail::WaitBase {
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    std::function<bool()> condition;
    void await_suspend(Routine::Handle h) noexcept {
        h.promise().wait = WaitKind::Until;
        h.promise().condition = std::move(condition);
    }
};

struct WaitForRoutine : detail::WaitBase {
    explicit WaitForRoutine(const RoutineHandle& r) : routine(r.state()) {}
    std::shared_ptr<RoutineState> routine;
    bool await_ready() const noexcept { return !routine || routine->done; }
    void await_suspend(Routine::Handle h) noexcept {
        h.promise().wait = WaitKind::Routine;
        h.promise().awaited = std::move(routine);
    }
};

} // namespace engine
