#pragma once
// Work off the main thread where the build has threads; where it has none (the web build, which
// runs without them so the page needs no cross-origin isolation) the same work runs on the
// thread that collects it, when it does. Callers poll with readyNow() and collect with get(),
// the same in both.

#include <chrono>
#include <future>
#include <thread>
#include <type_traits>
#include <utility>

namespace engine {

#ifdef __EMSCRIPTEN_PTHREADS__
inline constexpr bool kHasThreads = true;
#elif defined(__EMSCRIPTEN__)
inline constexpr bool kHasThreads = false;
#else
inline constexpr bool kHasThreads = true;
#endif

template <typename Work>
std::future<std::invoke_result_t<std::decay_t<Work>>> startInBackground(Work&& work) {
    return std::async(kHasThreads ? std::launch::async : std::launch::deferred, std::forward<Work>(work));
}

// Whether get() returns at once: the work has finished, or it waits to run on the caller's thread.
template <typename T> bool readyNow(const std::future<T>& future) {
    return future.wait_for(std::chrono::seconds(0)) != std::future_status::timeout;
}

// Threads to share a job with beside the caller's: none without threads.
inline int helperThreads(int wanted) {
    if (!kHasThreads) return 0;
    const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    return std::max(0, std::min(wanted, cores - 1));
}

} // namespace engine
