#pragma once
// A keyframed clip: per joint a list of keys (time, rotation, and for the joints that move, such
// as the hips, a translation), read in straight lines between keys; joints without a track keep
// the pose they are given. Events mark times a listener wants to hear of (a foot down, the
// magazine out).

#include "animation/clips/joint_pose.h"

#include <string>
#include <vector>

namespace animation {

struct Track {
    int joint = 0;                             // in the skeleton the clip is bound to
    std::vector<float> times;                  // increasing, within 0..length
    std::vector<engine::Quaternion> rotations; // one a time
    std::vector<engine::Vector3> translations; // one a time, or none: the joint does not move
};

struct ClipEvent {
    float time = 0;
    std::string name;
};

struct Clip {
    std::string name;
    float length = 1; // seconds, above 0
    bool loop = false;
    std::vector<Track> tracks;
    std::vector<ClipEvent> events; // by time

    // `time` brought into the clip: wrapped for a loop, held at the ends otherwise.
    float localTime(float time) const;

    // Writes the clip's joints at `time` (brought into the clip) into `pose`.
    void sample(float time, Pose& pose) const;

    // The events passed when the clip's time runs from `from` (excluded) to `to` (included),
    // each time brought into the clip; a loop that wraps in between reports the events to its
    // end, then those from its start. Appends to `out`.
    void eventsBetween(float from, float to, std::vector<const ClipEvent*>& out) const;
};

} // namespace animation
