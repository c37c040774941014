#pragma once
// The clocks. Game time stops while the time scale is 0; real time never stops. Each world
// has its own clock; Time answers for the current world (all zeros, and settings ignored,
// while there is none).

#include <cstdint>

namespace engine {

class Time {
public:
    static float time();              // game seconds since start
    static float deltaTime();         // game seconds of this frame (the step inside physics steps)
    static float unscaledTime();      // real seconds since start
    static float unscaledDeltaTime(); // real seconds of this frame
    static float smoothDeltaTime();   // deltaTime smoothed over recent frames
    static float fixedTime();         // game time of the current physics step
    static float fixedDeltaTime();    // physics step length (default 0.02 s)
    static void setFixedDeltaTime(float step);
    static float timeScale();
    static void setTimeScale(float scale); // negative values are taken as 0
    static int frameCount();
    static bool inFixedStep();
    // The longest game time one frame may account for, so a stall does not bring a burst of
    // physics steps.
    static float maximumDeltaTime();
};

// The clock state itself; its world advances it.
struct Clock {
    double time = 0, unscaledTime = 0, fixedTime = 0;
    float deltaTime = 0, unscaledDeltaTime = 0, smoothDeltaTime = 0;
    float fixedDeltaTime = 0.02f, timeScale = 1.0f, maximumDeltaTime = 1.0f / 3.0f;
    int frameCount = 0;
    bool inFixedStep = false;
    float frameDeltaTime = 0; // deltaTime outside physics steps
};

// Whether a clock reading `now` has reached a deadline set `span` seconds before it. Float steps
// and delays miss their decimals by up to 6e-8 of themselves (five steps of 0.02f fall short of
// 0.1f), so a deadline within a millionth of its span is reached: the call due at t runs in the
// first frame at t, not the one after.
inline bool deadlineReached(double now, double deadline, double span) {
    return now >= deadline - 1e-6 * span - 1e-9;
}

} // namespace engine
