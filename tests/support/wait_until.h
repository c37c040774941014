#pragma once
// Waiting in a test for work on another thread (a parse, a sound device, a child process):
// bounded by time, never by a count of frames or spins, which pass in milliseconds on an idle
// machine and may all pass before the other thread has run on a loaded one.

#include <chrono>
#include <thread>

namespace test_support {

// How long a test waits for another thread before it fails: far beyond what the work takes, so
// that only a hang fails.
inline constexpr std::chrono::seconds ThreadWait{30};

// Calls `step` (a frame, a short sleep) until `done` holds or `limit` has passed; whether it
// holds.
template <class Done, class Step>
bool waitUntil(Done done, Step step, std::chrono::steady_clock::duration limit = ThreadWait) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline) return done();
        step();
    }
    return true;
}

// The same, sleeping a little between looks.
template <class Done> bool waitUntil(Done done, std::chrono::steady_clock::duration limit = ThreadWait) {
    return waitUntil(
        done, [] { std::this_thread::sleep_for(std::chrono::milliseconds(5)); }, limit);
}

} // namespace test_support
