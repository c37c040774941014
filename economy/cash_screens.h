#pragma once
// The two screens that show the coin balance every frame: the free-cash screen (which holds
// the offers, and closes their shared payout popup) and the coin-balance screen. Neither
// handles the back key; their back buttons call SwitchPreviousMenu.

#include "engine/engine.h"
#include "shell/menus/i_menu_controller.h"
#include "ui/widgets/text.h"

namespace Vornhollow {

class FreeCashScript : public IMenuController {
    VH_COMPONENT(FreeCashScript, IMenuController)
public:
    engine::Ref<engine::GameObject> FreeCashPopup;
    engine::Ref<engine::Text> TotalCoinsText;

    void CloseFreeCashPopup();

    static void reflect(engine::ClassBuilder<FreeCashScript>& c);

protected:
    void update() override;
};

class CashStoreScript : public IMenuController {
    VH_COMPONENT(CashStoreScript, IMenuController)
public:
    engine::Ref<engine::Text> TotalCoinsText;

    static void reflect(engine::ClassBuilder<CashStoreScript>& c);

protected:
    void update() override;
};

// Sets the text to the coin balance in decimal, if there is a text.
void showCoins(const engine::Ref<engine::Text>& text);

} // namespace Vornhollow
