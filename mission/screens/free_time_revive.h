#pragma once
// The free-time popup's way back into the mission. While the popup shows, the game is frozen;
// when its rewarded video has resumed the game (the reward sets the time scale to 1), this
// revives the player, re-arms the referee's loss latch, shows the minimap again, points the
// HUD's loss screen at the popup's fail screen (so the offer is made once and a second loss
// ends the mission) and switches back to the HUD. It also announces the revival on the
// level-event bus. On the popup's object, beside its FreeTimeController.

#include "economy/free_time_controller.h"
#include "mission/referee/hud_menu_controller.h"

namespace Vornhollow {

class FreeTimeRevive : public engine::Behaviour {
    VH_COMPONENT(FreeTimeRevive, engine::Behaviour)
public:
    engine::Ref<FreeTimeController> popup; // none: the one on this object
    engine::Ref<HudMenuController> hud;
    float reviveHitPoints = 100;

    static void reflect(engine::ClassBuilder<FreeTimeRevive>& c);

protected:
    void onEnable() override { watching_ = true; }
    void update() override;

private:
    void revive(FreeTimeController& freeTime);

    bool watching_ = false;
};

} // namespace Vornhollow
