/*
 * Shows one weapon of the shop at a time and handles buying and equipping. DataCentre holds the
 * browsed index, the coins and the ownership, and the scene objects are redrawn from it after each
 * step. Browsing first hides everything with DisableAll, then showBrowsed turns on the entries of
 * the new index. Buying and browsing save at once, while equipping writes both the record and the
 * settings store.
 */
#include "economy/weapon_selection_controller.h"

#include "shell/scene_objects.h"
#include "storage/data_centre.h"

#include <algorithm>
#include <string>

namespace Vornhollow {

namespace {
using D = DataCentre;
using Objects = std::vector<engine::Ref<engine::GameObject>>;

bool isWeapon(int index) {
    return index >= 0 && index < WeaponSelectionController::WeaponCount;
}

// An index outside 0 to 4 is ignored, so callers may pass the record's value unchecked.
void show(const Objects& list, int index, bool shown) {
    if (isWeapon(index)) setActive(entryAt(list, static_cast<size_t>(index)), shown);
}

// Tests the range before reading the array; an invalid index counts as not owned, which
// ManageBuyButton treats as locked.
bool owned(int index) {
    return isWeapon(index) && D::UnlockWeapon[static_cast<size_t>(index)];
}

// A browsed index from a damaged save would reach past the five weapons: the shop opens on
// weapon 0 instead, and the next browse step stores a valid index.
int browsedWeapon() {
    if (!isWeapon(D::SelectedWeaponMenu)) {
        engine::Log::warning("WeaponSelectionController: SelectedWeaponMenu " +
                             std::to_string(D::SelectedWeaponMenu) + " is not a weapon; showing weapon 0");
        // Corrected in memory only; nothing is saved at this point.
        D::SelectedWeaponMenu = 0;
    }
    return D::SelectedWeaponMenu;
}
} // namespace

// A reference that is already set is kept. With no world, or no soldier in it, the reference stays
// empty and callers have to test it.
void WeaponSelectionController::findSoldier() {
    if (!soliderMainMenu)
        if (engine::World* world = engine::World::current())
            soliderMainMenu = world->findFirst<SoldierMainMenu>();
}

// Does nothing if the label is missing, has no Text, or the index is not a weapon, so the old
// price stays on screen.
void WeaponSelectionController::setPrice(int weapon) {
    engine::GameObject* label = priceLabel.get();
    engine::Text* text = label ? label->getComponent<engine::Text>() : nullptr;
    if (text && isWeapon(weapon)) text->text = std::to_string(D::WeaponPrice[static_cast<size_t>(weapon)]);
}

void WeaponSelectionController::onEnable() {
    // Loaded first, because everything below reads the index, coins and ownership from the record.
    D::Load();
    setActive(popup, false);
    findSoldier();
    SoldierMainMenu* soldier = soliderMainMenu.get();
    if (soldier) {
        // The list only grows: with 5 entries here and 3 on the soldier, the first 3 are replaced
        // and the last 2 stay. std::copy needs the room to exist beforehand.
        if (weapons.size() < soldier->weapons.size()) weapons.resize(soldier->weapons.size());
        std::copy(soldier->weapons.begin(), soldier->weapons.end(), weapons.begin());
    }
    const int sel = browsedWeapon();
    if (soldier) {
        setActive(soldier->camera, true);
        // Clears what an earlier visit or the scene left visible, so that just one weapon's
        // entries are on afterwards.
        DisableAll();
        selectedWeapon = sel;
        show(weapons, sel, true);
        show(gunproperties, sel, true);
        // Shown for any weapon at first; ManageBuyButton below hides it again if the weapon is
        // owned.
        show(buyButtons, sel, true);
        setActive(_lock, !owned(sel));
        setPrice(sel);
        ManageBuyButton();
    }
    // Also runs without a soldier, so the buttons and the lock match the record even when no model
    // can be shown.
    ManageBuyButton();
    showCoinsText();
    setActive(equiped, sel == D::equipedGun);
    engine::Screen::sleepTimeout = engine::Screen::NeverSleep;
}

// The models and their camera leave with the shop: the models would float over the next screen
// while it comes in, and the camera would draw behind every other screen for nothing.
void WeaponSelectionController::onDisable() {
    for (int i = 0; i < WeaponCount; ++i) show(weapons, i, false);
    if (SoldierMainMenu* soldier = soliderMainMenu.get()) setActive(soldier->camera, false);
}

void WeaponSelectionController::start() {
    engine::Time::setTimeScale(1);
    findSoldier();
}

void WeaponSelectionController::update() {
    // Repeated each frame, so a scale of 0 set elsewhere does not last while the shop is updating.
    engine::Time::setTimeScale(1);
}

void WeaponSelectionController::showCoinsText() {
    if (engine::Text* text = totalCoins.get()) text->text = std::to_string(D::Coins);
}

// Only turns entries on. The caller must have run DisableAll and stored the new index before, or
// the previous weapon would stay visible beside the new one.
void WeaponSelectionController::showBrowsed() {
    const int sel = D::SelectedWeaponMenu;
    show(weapons, sel, true);
    show(gunproperties, sel, true);
    setPrice(sel);
    ManageBuyButton();
    setActive(equiped, sel == D::equipedGun);
}

void WeaponSelectionController::DisableAll() {
    for (int i = 0; i < WeaponCount; ++i) {
        show(weapons, i, false);
        show(gunproperties, i, false);
        show(buyButtons, i, false);
    }
}

// Works from the stored index, not selectedWeapon, so the index has to be updated first. The buy
// button and the lock appear for a locked weapon, the play button for an owned one.
void WeaponSelectionController::ManageBuyButton() {
    const int sel = D::SelectedWeaponMenu;
    const bool locked = !owned(sel);
    show(buyButtons, sel, locked);
    setActive(_lock, locked);
    setActive(playButton, !locked);
}

void WeaponSelectionController::Next() {
    engine::Log::info(std::to_string(D::SelectedWeaponMenu));
    DisableAll();
    // The range reaches one past the last weapon so that the wrap can be seen: from 4 the result
    // is 5, which the next line turns into 0.
    D::SelectedWeaponMenu = std::clamp(D::SelectedWeaponMenu + 1, 0, 5);
    if (D::SelectedWeaponMenu >= 5) D::SelectedWeaponMenu = 0;
    showBrowsed();
    selectedWeapon = D::SelectedWeaponMenu;
    D::Save();
}

void WeaponSelectionController::Previous() {
    DisableAll();
    // The mirror of Next: from 0 the result is -1, which then becomes 4; from 3 it is simply 2.
    D::SelectedWeaponMenu = std::clamp(D::SelectedWeaponMenu - 1, -1, 4);
    if (D::SelectedWeaponMenu < 0) D::SelectedWeaponMenu = 4;
    showBrowsed();
    selectedWeapon = D::SelectedWeaponMenu;
    D::Save();
}

// The range is checked because the index comes from the caller and is used directly on the price
// and ownership arrays.
void WeaponSelectionController::BuyWeapon(int weaponID) {
    if (!isWeapon(weaponID)) {
        engine::Log::warning("WeaponSelectionController: BuyWeapon(" + std::to_string(weaponID) +
                             ") names no weapon (0 to 4)");
        return;
    }
    const auto id = static_cast<size_t>(weaponID);
    // Having exactly the price is enough: 5000 coins buy a weapon at 5000 and leave 0. A refused
    // purchase changes nothing in the record.
    if (D::Coins < D::WeaponPrice[id]) {
        setActive(popup, true);
        return;
    }
    D::Coins -= D::WeaponPrice[id];
    D::UnlockWeapon[id] = true;
    showCoinsText();
    show(buyButtons, weaponID, false);
    show(buyButtons, 0, true);
    setActive(_lock, false);
    // Saved after both the coins and the ownership have changed, so the two are stored together.
    D::Save();
}

void WeaponSelectionController::OkayFromPopup() {
    setActive(popup, false);
}

// Takes the browsed index from the record. The settings store is written only for a real weapon
// index, so otherwise it keeps its earlier value.
void WeaponSelectionController::PlayFromWeapon() {
    const int sel = D::SelectedWeaponMenu;
    if (isWeapon(sel)) {
        engine::SettingsStore::SetInt("equipedGun", sel);
        engine::SettingsStore::Save();
    }
    // Read back from the store, so the log shows what is stored there, not what was asked for.
    engine::Log::info(std::to_string(engine::SettingsStore::GetInt("equipedGun")));
    D::equipedGun = sel;
    D::Save();
}

void WeaponSelectionController::reflect(engine::ClassBuilder<WeaponSelectionController>& c) {
    using W = WeaponSelectionController;
    c.field("weapons", &W::weapons)
        .field("WeaponPurchased", &W::WeaponPurchased)
        .field("buyButtons", &W::buyButtons)
        .field("gunproperties", &W::gunproperties)
        .field("equiped", &W::equiped)
        .field("playButton", &W::playButton)
        .field("_lock", &W::_lock)
        .field("priceLabel", &W::priceLabel)
        .field("totalCoins", &W::totalCoins)
        .field("selectedWeapon", &W::selectedWeapon)
        .field("soliderMainMenu", &W::soliderMainMenu)
        .field("popup", &W::popup)
        .method("Next", &W::Next)
        .method("Previous", &W::Previous)
        .method("BuyWeapon", &W::BuyWeapon)
        .method("OkayFromPopup", &W::OkayFromPopup)
        .method("PlayFromWeapon", &W::PlayFromWeapon)
        .method("DisableAll", &W::DisableAll)
        .method("ManageBuyButton", &W::ManageBuyButton);
}

} // namespace Vornhollow
