#pragma once
// Frame-rate readouts for the text widget of their own object (FPScount) or a given one
// (FrameRateCount).

#include "engine/engine.h"
#include "ui/widgets/text.h"

#include <string>

namespace Vornhollow {

// The average frame rate over each updateInterval seconds, as "{0:F2} FPS" ("60.00 FPS").
class FPScount : public engine::Behaviour {
    VH_COMPONENT(FPScount, engine::Behaviour)
public:
    float updateInterval = 0.5f;

    // "60.00 FPS": two decimals, a blank, FPS.
    static std::string format(float framesPerSecond);

    static void reflect(engine::ClassBuilder<FPScount>& c);

protected:
    void start() override { timeleft = updateInterval; }
    void update() override;

private:
    float accum = 0;
    int frames = 0;
    float timeleft = 0;
};

// 1 / the engine's smoothed frame time, in the shortest decimal form, without a unit.
class FrameRateCount : public engine::Behaviour {
    VH_COMPONENT(FrameRateCount, engine::Behaviour)
public:
    engine::Ref<engine::Text> _text;

    static void reflect(engine::ClassBuilder<FrameRateCount>& c);

protected:
    void update() override;
};

} // namespace Vornhollow
