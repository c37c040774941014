#pragma once
// The main menu: shows the coins and the score and leads to the other screens. The back key
// does nothing here, and the screen clears its previous screen whenever it opens.

#include "shell/menus/i_menu_controller.h"
#include "ui/widgets/text.h"

namespace Vornhollow {

class MainMenuController : public IMenuController {
    VH_COMPONENT(MainMenuController, IMenuController)
public:
    engine::Ref<engine::Text> totalcoins;
    engine::Ref<engine::Text> shootingscore;

    void RateUs();
    // Inert buttons.
    void More() {}
    void Facebook() {}
    void ShowLeaderboard() {}
    void ShowAhievements() {}
    void PlayButtonADs() {}

    static void reflect(engine::ClassBuilder<MainMenuController>& c);

protected:
    void start() override;
    void onEnable() override;
    // Replaces the back-key step: refreshes the coin and score texts.
    void update() override;
};

} // namespace Vornhollow
