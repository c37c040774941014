/*
 * Turns flight values into what the instruments show: angles from a transform, needle positions,
 * drum travel and text. The functions keep no state between calls, and setLocalZ is the one that
 * changes an object passed to it.
 */
#include "cockpit/framework/instrument_math.h"

#include "engine/core/portable/float_chars.h"

#include <cmath>

namespace Rotavex::MFD {

using engine::Mathf;

// DeltaAngle brings the 0..360 Euler angle into a signed one: x = 350 is negated to -350 and comes
// out as 10, nose up.
float pitchOf(const engine::Transform& body) {
    return Mathf::DeltaAngle(0, -body.eulerAngles().x);
}

float bankOf(const engine::Transform& body) {
    return Mathf::DeltaAngle(0, -body.eulerAngles().z);
}

float headingOf(const engine::Transform& body) {
    return body.eulerAngles().y;
}

// Turning by the negative heading undoes the helicopter's own turn: 10 towards +x at heading 90
// becomes 10 along z, straight ahead.
engine::Vector3 inHeadingFrame(engine::Vector3 velocity, float heading) {
    return engine::Quaternion::Euler(0, -heading, 0) * engine::Vector3{velocity.x, 0, velocity.z};
}

void setLocalZ(engine::Transform& widget, float z) {
    engine::Vector3 e = widget.localEulerAngles();
    e.z = z;
    widget.setLocalEulerAngles(e);
}

// Needs ascending points, at least one, and an angle for each. For points 0, 50, 100 with angles
// 0, -90, -120, a value of 75 stops at k = 1 and gives -105.
float needleAngle(float value, std::span<const float> points, std::span<const float> angles, Segments rule) {
    const size_t last = points.size() - 1;
    if (value > points[last]) return angles[last];
    if (value <= points[0]) return angles[0];
    // Both loops stop at k = last - 1, so points[k + 1] stays inside the table.
    size_t k = 0;
    if (rule == Segments::LowerPointIncluded) {
        while (k + 1 < last && value >= points[k + 1]) ++k;
    } else {
        while (k + 1 < last && value > points[k + 1]) ++k;
    }
    return angles[k] + (value - points[k]) / (points[k + 1] - points[k]) * (angles[k + 1] - angles[k]);
}

// With modulus 1000, step 100 and rollSpan 10, the value 1295 gives floor(295 / 100) = 2 digits
// plus (95 - 90) / 10, a travel of 2.5 translations.
float steppedDrum(float value, float modulus, float step, float rollSpan, float translation) {
    float y = translation * std::floor(Mathf::Mod(value, modulus) / step);
    const float inStep = Mathf::Mod(value, step);
    if (inStep > step - rollSpan) y += translation * (inStep - (step - rollSpan)) / rollSpan;
    return y;
}

std::string floatText(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char text[64];
    const float magnitude = std::fabs(value);
    const bool fixed = magnitude == 0 || (magnitude >= 1e-5f && magnitude < 1e15f);
    const auto end = engine::toChars(text, text + sizeof text, value,
                                     fixed ? std::chars_format::fixed : std::chars_format::scientific)
                         .ptr;
    std::string out(text, end);
    if (!fixed) { // 1e+15 -> 1E+15, 1e-06 -> 1E-06
        if (const size_t e = out.find('e'); e != std::string::npos) out[e] = 'E';
    }
    return out;
}

std::string headingText(float heading) {
    // The half is added before the width is chosen, so 99.5 becomes 100 and gets no leading zero.
    const float n = heading + 0.5f;
    const std::string digits = std::to_string(static_cast<int>(n));
    if (n < 10) return "00" + digits;
    if (n < 100) return "0" + digits;
    return digits;
}

} // namespace Rotavex::MFD
