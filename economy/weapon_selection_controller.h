#pragma once
// The weapon shop, a screen of the main menu: the player browses the five weapons one at a
// time on the main-menu soldier, sees each one's price and properties, buys locked ones with
// coins, and picks the one to take into missions. All lasting state is in the game data
// record (SelectedWeaponMenu, equipedGun, UnlockWeapon, WeaponPrice, Coins); the weapon taken
// also goes to the engine's settings store as "equipedGun", which the game scene reads.
//
// The back key does nothing here; the play button is bound to PlayFromWeapon, then to the
// switch to map selection.

#include "engine/engine.h"
#include "shell/menus/i_menu_controller.h"
#include "shell/menus/soldier_main_menu.h"
#include "ui/widgets/text.h"

#include <vector>

namespace Vornhollow {

class WeaponSelectionController : public IMenuController {
    VH_COMPONENT(WeaponSelectionController, IMenuController)
public:
    static constexpr int WeaponCount = 5;

    std::vector<engine::Ref<engine::GameObject>> weapons; // refilled from the soldier when shown
    int WeaponPurchased = 0;                              // not used
    std::vector<engine::Ref<engine::GameObject>> buyButtons;
    std::vector<engine::Ref<engine::GameObject>> gunproperties;
    engine::Ref<engine::GameObject> equiped; // shown while the browsed weapon is the one taken
    engine::Ref<engine::GameObject> playButton;
    engine::Ref<engine::GameObject> _lock;
    engine::Ref<engine::GameObject> priceLabel; // carries a Text
    engine::Ref<engine::Text> totalCoins;
    int selectedWeapon = 0;
    engine::Ref<SoldierMainMenu> soliderMainMenu; // found by type when not set
    engine::Ref<engine::GameObject> popup;        // not enough coins

    void Next();
    void Previous();
    void BuyWeapon(int weaponID);
    void OkayFromPopup();
    // Makes the browsed weapon the one taken into missions; changes no screen.
    void PlayFromWeapon();

    void DisableAll();
    void ManageBuyButton();

    static void reflect(engine::ClassBuilder<WeaponSelectionController>& c);

protected:
    void onEnable() override;
    void onDisable() override;
    void start() override;
    void update() override;

private:
    void showBrowsed();
    void setPrice(int weapon);
    void showCoinsText();
    void findSoldier();
};

} // namespace Vornhollow
