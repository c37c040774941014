#pragma once
// A skeleton with its clips, as one file holds them ("characters/soldier.rig.json"):
//
//   {"joints": [{"name": "root", "parent": null, "position": [0, 0, 0], "rotation": [0, 0, 0, 1]},
//               {"name": "hips", "parent": "root", "position": [0, 0.95, 0], "rotation": [0, 0, 0, 1]}, ...],
//    "clips": [{"name": "walk", "length": 1.0, "loop": true,
//               "tracks": [{"joint": "hips", "times": [0, 0.5, 1],
//                           "rotations": [x, y, z, w, ...],    // four numbers a key
//                           "positions": [x, y, z, ...]}],      // three a key, or left out
//               "events": [{"time": 0.25, "name": "step"}]}]}
//
// Joints come parents first; rotations are unit quaternions in the engine's frame (y up,
// z forward), positions metres from the parent joint.

#include "animation/clips/clip.h"
#include "animation/skeleton.h"

#include <optional>
#include <string>
#include <vector>

namespace animation {

struct Rig {
    Skeleton skeleton;
    std::vector<Clip> clips;

    // The clip of that name; null when there is none.
    const Clip* clip(const std::string& name) const;
};

// The rig a file's text describes; none, and `error` saying what is wrong and where (which
// joint, clip, track or key), for text that is not such a rig.
std::optional<Rig> readRig(const std::string& text, std::string& error);

// The text readRig reads back as the same rig, numbers rounded to 1e-5 so that a generator's
// output is the same on every machine.
std::string writeRig(const Rig& rig);

} // namespace animation
