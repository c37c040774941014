#pragma once
// The level-complete screen. When it opens it pays a cash gift that grows with the level
// (500 × (level + 1) × k, k drawn from 4..7, paid on every showing), saves, freezes the game,
// and shows the next-level or the next-map button and, after a map's last level, the
// map-cleared message. Closing it lets the game run again. The back key does nothing.

#include "shell/menus/i_menu_controller.h"
#include "ui/widgets/text.h"

namespace Vornhollow {

class LevelCompleteScript : public IMenuController {
    VH_COMPONENT(LevelCompleteScript, IMenuController)
public:
    engine::Ref<IMenuController> mainMenu;
    engine::Ref<engine::GameObject> nextButton;
    engine::Ref<engine::GameObject> nextBaseButton;
    engine::Ref<engine::Text> lastLevelClearDes; // its object starts hidden
    engine::Ref<engine::Text> totalCash;

    // The map-cleared message of map 1..3 (empty for any other).
    static const char* mapClearedMessage(int baseId);

    void Next();
    void NextBase();
    void Restart();
    void Menu();
    void More();
    void Rate();
    void Facebook();

    static void reflect(engine::ClassBuilder<LevelCompleteScript>& c);

protected:
    void onEnable() override;
    void onDisable() override;
    void update() override {}

private:
    void showButtons();
};

} // namespace Vornhollow
