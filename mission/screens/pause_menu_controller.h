#pragma once
// The pause screen of the game scenes: freezes the game and hides the referee's minimap while
// it shows. Resume shows the minimap again (the scene binds the same button to the switch back
// to the HUD, which lets the game run). Restart and Menu leave the scene and let the game run
// again, so the next scene does not start frozen and silent. The back key does nothing.

#include "shell/menus/i_menu_controller.h"

namespace Vornhollow {

class PauseMenuController : public IMenuController {
    VH_COMPONENT(PauseMenuController, IMenuController)
public:
    engine::Ref<IMenuController> mainMenu;

    void Restart();
    void Menu();
    void Resume();

    static void reflect(engine::ClassBuilder<PauseMenuController>& c);

protected:
    void onEnable() override;
    void update() override {}
};

} // namespace Vornhollow
