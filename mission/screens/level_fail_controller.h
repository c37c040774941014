#pragma once
// The level-fail screen: freezes the game while it shows and offers a replay (behind the
// loading screen) or the main menu. It pays nothing and changes no game data. The back key
// does nothing.

#include "shell/menus/i_menu_controller.h"

namespace Vornhollow {

class LevelFailController : public IMenuController {
    VH_COMPONENT(LevelFailController, IMenuController)
public:
    engine::Ref<IMenuController> mainMenu;

    void Restart();
    void Menu();
    void More();

    static void reflect(engine::ClassBuilder<LevelFailController>& c);

protected:
    void onEnable() override;
    void onDisable() override;
    void update() override {}
};

} // namespace Vornhollow
