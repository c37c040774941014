/*
 * Writes frame rates into text widgets. FPScount adds up one rate per frame until its interval
 * runs out, then shows their mean through format and starts over. FrameRateCount keeps no sums and
 * works from the smoothed frame time alone.
 */
#include "mission/utilities/frame_rate_readouts.h"

#include "engine/core/portable/float_chars.h"

namespace Vornhollow {

std::string FPScount::format(float framesPerSecond) {
    char digits[64];
    // to_chars ignores the locale: the decimal separator is always a dot.
    const auto end =
        engine::toChars(digits, digits + sizeof digits, framesPerSecond, std::chars_format::fixed, 2);
    return std::string(digits, end.ptr) + " FPS";
}

void FPScount::update() {
    const float dt = engine::Time::deltaTime();
    // A frozen frame (time scale 0) has no rate to add.
    if (!(dt > 0)) return;
    timeleft -= dt;
    // The time scale cancels the scaling of dt, so slow motion does not inflate the rate: at scale
    // 0.5 and 60 real frames a second, dt is 1/120 and 0.5 / (1/120) gives 60.
    accum += engine::Time::timeScale() / dt;
    ++frames;
    if (timeleft > 0) return;
    if (engine::Text* text = getComponent<engine::Text>())
        text->text = format(accum / static_cast<float>(frames));
    timeleft = updateInterval;
    accum = 0;
    frames = 0;
}

void FPScount::reflect(engine::ClassBuilder<FPScount>& c) {
    c.field("updateInterval", &FPScount::updateInterval);
}

void FrameRateCount::update() {
    const float dt = engine::Time::smoothDeltaTime();
    engine::Text* text = _text.get();
    if (!text || !(dt > 0)) return;
    char digits[64];
    const auto end = engine::toChars(digits, digits + sizeof digits, 1 / dt);
    text->text.assign(digits, end.ptr);
}

void FrameRateCount::reflect(engine::ClassBuilder<FrameRateCount>& c) {
    c.field("_text", &FrameRateCount::_text);
}

} // namespace Vornhollow
