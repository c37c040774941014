#pragma once
// What the instruments share: the attitude read from a transform, needles interpolated in a
// calibration table, rolling digit drums, the instrument colours and the text forms.

#include "engine/engine.h"

#include <span>
#include <string>

namespace Rotavex::MFD {

// Nose up positive, right side down positive, heading 0..360 from north (world +z).
float pitchOf(const engine::Transform& body);
float bankOf(const engine::Transform& body);
float headingOf(const engine::Transform& body);

// The horizontal part of a world velocity in the frame of a heading: z forward, x to the right.
engine::Vector3 inHeadingFrame(engine::Vector3 velocity, float heading);

// Which calibration segment a value right on a point belongs to. Either way the needle comes out
// (within rounding) at that point's angle; the rules differ only in which pair is interpolated.
enum class Segments {
    LowerPointIncluded, // p[k] <= v < p[k + 1], the last one closed at both ends
    UpperPointIncluded, // p[k] < v <= p[k + 1], the first one closed at both ends
};

// Piecewise-linear needle angle for `value` in the table of points (ascending) and their angles;
// below the first point the first angle, beyond the last point the last angle.
float needleAngle(float value, std::span<const float> points, std::span<const float> angles, Segments rule);

// A digit drum that steps once per `step` of the value within `modulus` and rolls to the next
// digit during the last `rollSpan` of each step; `translation` is its travel per digit.
float steppedDrum(float value, float modulus, float step, float rollSpan, float translation);

// Turns a widget to the z angle, keeping its x and y angles.
void setLocalZ(engine::Transform& widget, float z);

// Instrument colours.
inline constexpr engine::Color Red{1, 0, 0, 1};
inline constexpr engine::Color Yellow{1, 0.92156863f, 0.015686275f, 1};
inline constexpr engine::Color Green{0, 1, 0, 1};
inline constexpr engine::Color Magenta{1, 0, 1, 1};
inline constexpr engine::Color White{1, 1, 1, 1};

// A float in its shortest decimal form that reads back as the same float: 2.5, 0.25, 10, 1E+15.
std::string floatText(float value);

// The three-digit heading of a heading already brought into 0.5 <= h < 360.5: 001 to 360.
std::string headingText(float heading);

} // namespace Rotavex::MFD
