#pragma once
// On the player: a health kit (an object tagged "HeathKit", compared exactly) that the player
// walks into heals the player, shows the HUD's popup and is used up.

#include "engine/engine.h"

namespace Vornhollow {

class HealthPickerForPlayer : public engine::Behaviour {
    VH_COMPONENT(HealthPickerForPlayer, engine::Behaviour)
public:
    static void reflect(engine::ClassBuilder<HealthPickerForPlayer>&) {}

    void onTriggerEnter(engine::Collider& other) override;
};

} // namespace Vornhollow
