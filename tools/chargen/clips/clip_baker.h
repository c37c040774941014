#pragma once
// Clips from functions of time: a pose is made at every key time, and the keys a straight line
// between their neighbours gives (within a tenth of a degree, half a millimetre) are dropped.

#include "chargen/rigs.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace chargen {

// Values eased between keys: (time, value) pairs, smooth in and out of each key.
class Curve {
public:
    Curve(std::initializer_list<std::pair<float, float>> keys) : keys_(keys) {}
    explicit Curve(float constant) : keys_{{0.0f, constant}} {}
    float at(float t) const;

private:
    std::vector<std::pair<float, float>> keys_;
};

float smooth(float t); // 0..1 eased in and out
float lerp(float a, float b, float t);
Vector3 lerp(Vector3 a, Vector3 b, float t);

// Bakes `pose` (which sets a Poser for a time in 0..length) into a clip of `keysPerSecond`.
// Joints that never leave their rest turn get no track, and translations only where they move.
animation::Clip bake(const animation::Skeleton& skeleton, const std::string& name, float length, bool loop,
                     const std::function<void(Poser&, float)>& pose,
                     std::vector<animation::ClipEvent> events = {}, float keysPerSecond = 30);

} // namespace chargen
