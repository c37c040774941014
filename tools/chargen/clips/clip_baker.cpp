/*
 * Turns a pose function into a clip by sampling it at even times, then thinning each joint's keys.
 * bake collects whole poses first, then goes through them joint by joint, because whether a joint
 * needs a track, and whether that track needs translations, depends on all its samples. The curve
 * and easing helpers stand apart from this and serve the pose functions.
 */
#include "chargen/clips/clip_baker.h"

#include <algorithm>
#include <cmath>

namespace chargen {

float smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

Vector3 lerp(Vector3 a, Vector3 b, float t) {
    return a + (b - a) * t;
}

// Needs at least one key, in order of time; before the first and after the last the end values
// hold. The key chosen is the first one later than t, so t1 > t0 and two keys at one time make a
// step, not a division by zero.
float Curve::at(float t) const {
    if (t <= keys_.front().first) return keys_.front().second;
    for (size_t i = 1; i < keys_.size(); ++i)
        if (t < keys_[i].first) {
            const auto& [t0, v0] = keys_[i - 1];
            const auto& [t1, v1] = keys_[i];
            return lerp(v0, v1, smooth((t - t0) / (t1 - t0)));
        }
    return keys_.back().second;
}

namespace {
constexpr float AngleTolerance = 0.1f;   // degrees
constexpr float MoveTolerance = 0.0005f; // metres

// Translation counts only for a joint whose track will store it.
bool closeEnough(const animation::JointPose& a, const animation::JointPose& b, bool moves) {
    if (engine::Quaternion::Angle(a.rotation, b.rotation) > AngleTolerance) return false;
    return !moves || engine::Vector3::Distance(a.translation, b.translation) <= MoveTolerance;
}

// The keys of one joint worth keeping: the ends, and those a line between kept keys misses.
std::vector<size_t> keep(const std::vector<float>& times, const std::vector<animation::JointPose>& keys,
                         bool moves) {
    std::vector<size_t> kept{0};
    size_t anchor = 0;
    // Stretches a line from the anchor until some key between strays from it, then restarts at the
    // last end that fitted. Turns of 0, 10, 20, 20 degrees at even times keep keys 0, 2 and 3: the
    // line from 0 to 3 gives 6.7 at key 1, not 10.
    for (size_t end = 2; end < keys.size(); ++end) {
        bool fits = true;
        for (size_t k = anchor + 1; k < end && fits; ++k) {
            const float u = (times[k] - times[anchor]) / (times[end] - times[anchor]);
            fits = closeEnough(animation::mix(keys[anchor], keys[end], u), keys[k], moves);
        }
        if (!fits) {
            anchor = end - 1;
            kept.push_back(anchor);
        }
    }
    if (keys.size() > 1) kept.push_back(keys.size() - 1);
    return kept;
}
} // namespace

animation::Clip bake(const animation::Skeleton& skeleton, const std::string& name, float length, bool loop,
                     const std::function<void(Poser&, float)>& pose, std::vector<animation::ClipEvent> events,
                     float keysPerSecond) {
    // At least two keys, so the division by count - 1 holds and the last key falls on the clip's
    // end. A length of 0.45 at 30 a second gives 14 steps, 15 keys.
    const int count = std::max(2, static_cast<int>(std::ceil(length * keysPerSecond)) + 1);
    std::vector<float> times;
    std::vector<animation::Pose> poses;
    for (int k = 0; k < count; ++k) {
        const float t = length * static_cast<float>(k) / static_cast<float>(count - 1);
        // A fresh Poser each time, so nothing carries over from the key before.
        Poser p(skeleton);
        pose(p, t);
        times.push_back(t);
        poses.push_back(p.pose());
    }
    animation::Clip clip;
    clip.name = name;
    clip.length = length;
    clip.loop = loop;
    clip.events = std::move(events);
    const animation::Pose rest = skeleton.restPose();
    for (int j = 0; j < skeleton.jointCount(); ++j) {
        std::vector<animation::JointPose> keys;
        bool turns = false, moves = false;
        for (const animation::Pose& p : poses) {
            const animation::JointPose& k = p[static_cast<size_t>(j)];
            // Neighbouring keys on the same side, so that lines between them take the short way.
            animation::JointPose key = k;
            if (!keys.empty() && engine::Quaternion::Dot(keys.back().rotation, key.rotation) < 0)
                key.rotation = {-key.rotation.x, -key.rotation.y, -key.rotation.z, -key.rotation.w};
            keys.push_back(key);
            turns = turns || engine::Quaternion::Angle(k.rotation, rest[static_cast<size_t>(j)].rotation) >
                                 AngleTolerance;
            moves = moves || engine::Vector3::Distance(
                                 k.translation, rest[static_cast<size_t>(j)].translation) > MoveTolerance;
        }
        if (!turns && !moves) continue;
        animation::Track track;
        track.joint = j;
        for (size_t k : keep(times, keys, moves)) {
            track.times.push_back(times[k]);
            track.rotations.push_back(keys[k].rotation);
            // Either empty or one for each kept time.
            if (moves) track.translations.push_back(keys[k].translation);
        }
        clip.tracks.push_back(std::move(track));
    }
    return clip;
}

} // namespace chargen
