#pragma once
// Shows the player's health (the kit's health display) on a filled bar and as a whole-number
// percentage: truncated toward zero, the bar clamped to 0..1 and the text never below 0%.
// IncrementHealth is the health kit's effect: +10, at most 100.

#include "fpskit/player/readouts.h"
#include "ui/widgets/image.h"
#include "ui/widgets/text.h"

namespace Vornhollow {

class HEalthManager : public engine::Behaviour {
    VH_COMPONENT(HEalthManager, engine::Behaviour)
public:
    int healthTotal = 0; // whole points shown; never below 0
    engine::Ref<engine::GameObject> healthbar;
    engine::Ref<engine::GameObject> healthText;
    float healthValueForBar = 0; // healthTotal / 100 before clamping

private:
    engine::Ref<engine::Text> healthTextObj;   // taken from healthText
    engine::Ref<engine::Image> HealthImageObj; // taken from healthbar

public:
    engine::Ref<fpskit::HealthReadout> healthTextSource;

    void IncrementHealth();

    static void reflect(engine::ClassBuilder<HEalthManager>& c);

protected:
    void onEnable() override;
    void start() override;
    void update() override;
};

} // namespace Vornhollow
