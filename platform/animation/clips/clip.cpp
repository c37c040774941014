/*
 * Reads a clip at a time and finds the events a stretch of time passes. Both go through localTime,
 * so callers may hand in times outside the clip. The clip itself is never changed.
 */
#include "animation/clips/clip.h"

#include <algorithm>
#include <cmath>

namespace animation {

float Clip::localTime(float time) const {
    if (loop) {
        const float t = std::fmod(time, length);
        // fmod keeps the sign, so -0.2 in a loop of 1 second gives -0.2 and becomes 0.8.
        return t < 0 ? t + length : t;
    }
    return std::clamp(time, 0.0f, length);
}

void Clip::sample(float time, Pose& pose) const {
    const float t = localTime(time);
    for (const Track& track : tracks) {
        JointPose& out = pose[static_cast<size_t>(track.joint)];
        const std::vector<float>& times = track.times;
        // The first key later than t. Before the first key or after the last, a and b become the
        // same key and its value is held, which also avoids dividing by zero.
        const size_t next =
            static_cast<size_t>(std::upper_bound(times.begin(), times.end(), t) - times.begin());
        size_t a = next == 0 ? 0 : next - 1, b = std::min(next, times.size() - 1);
        float u = 0;
        if (a != b) u = (t - times[a]) / (times[b] - times[a]);
        out.rotation = nlerp(track.rotations[a], track.rotations[b], u);
        if (!track.translations.empty())
            out.translation = track.translations[a] + (track.translations[b] - track.translations[a]) * u;
    }
}

void Clip::eventsBetween(float from, float to, std::vector<const ClipEvent*>& out) const {
    if (events.empty() || !(to > from)) return;
    auto collect = [&](float a, float b, bool includeStart) {
        for (const ClipEvent& e : events)
            if ((includeStart ? e.time >= a : e.time > a) && e.time <= b) out.push_back(&e);
    };
    if (!loop) {
        // A start below 0 is clamped to 0, so events at exactly 0 must be included here or they
        // would be lost.
        collect(localTime(from), localTime(to), from < 0);
        return;
    }
    // A whole loop or more passed: each event once.
    if (to - from >= length) {
        collect(0, length, true);
        return;
    }
    const float a = localTime(from), b = localTime(to);
    if (b > a) {
        collect(a, b, false);
    } else {
        // From 0.9 to 1.1 in a loop of 1 second, this takes events after 0.9 up to 1, then those
        // from 0 to 0.1.
        collect(a, length, false);
        collect(0, b, true);
    }
}

} // namespace animation
