// The weapon shop on a screen built in code: browsing, buying, taking a weapon.
#include "economy/weapon_selection_controller.h"
#include "economy_fixture.h"
#include "storage/player_prefs.h"

namespace Vornhollow::testing {
namespace {

using Objects = std::vector<engine::Ref<engine::GameObject>>;

// Drives the shop through its own calls on objects assembled by hand, then checks the traces a
// choice leaves: which objects are shown, the static DataCentre record and the stored preferences.
// SetUp leaves the shop inactive so that a test can first arrange coins, unlocks or a browsed
// index; open() then activates it and runs a frame. Tests that arrange DataCentre values also call
// Save() before opening. Stored values are read after PlayerPrefs::resetForTests(), separately
// from the DataCentre statics.
class WeaponShopTest : public EconomyTest {
protected:
    void SetUp() override {
        EconomyTest::SetUp();
        soldier = make<SoldierMainMenu>("Soldier");
        shop = make<WeaponSelectionController>("Shop", false);
        // The three lists run in parallel: index i is one weapon, its buy button and its
        // properties. The weapons go to the soldier only, so the shop's own list starts empty and
        // has to be filled when it opens.
        for (int i = 0; i < 5; ++i) {
            soldier->weapons.push_back(child(soldier->gameObject(), "Weapon" + std::to_string(i), i == 0));
            shop->buyButtons.push_back(child(shop->gameObject(), "Buy" + std::to_string(i), false));
            shop->gunproperties.push_back(
                child(shop->gameObject(), "Properties" + std::to_string(i), i == 0));
        }
        // The equipped marker starts hidden and the popup below starts shown, the reverse of what
        // a first opening should leave, so those two checks cannot pass on the initial state.
        shop->equiped = child(shop->gameObject(), "Equiped", false);
        shop->playButton = child(shop->gameObject(), "Play", true);
        shop->_lock = child(shop->gameObject(), "Lock", false);
        shop->priceLabel = child(shop->gameObject(), "Price", true);
        price = shop->priceLabel->addComponent<engine::Text>();
        shop->totalCoins = child(shop->gameObject(), "Coins", true)->addComponent<engine::Text>();
        shop->popup = child(shop->gameObject(), "Popup", true);
    }

    engine::GameObject* child(engine::GameObject* parent, const std::string& name, bool active) {
        engine::GameObject* o = world->createObject(name, parent);
        o->setActive(active);
        return o;
    }
    void open() {
        shop->gameObject()->setActive(true);
        world->runFrame();
    }
    // Which of the five objects of a list are shown.
    static std::string shown(const Objects& list) {
        // Character i stands for object i, so "01000" means only the second is on. activeSelf
        // reads the object's own flag, which keeps the result independent of whether its parent is
        // active.
        std::string s;
        for (const auto& o : list) s += o->activeSelf() ? '1' : '0';
        return s;
    }

    SoldierMainMenu* soldier = nullptr;
    WeaponSelectionController* shop = nullptr;
    engine::Text* price = nullptr;
};

TEST_F(WeaponShopTest, AFirstRunShowsTheOwnedFirstWeaponReadyToPlay) {
    open();
    EXPECT_EQ(shop->weapons.size(), 5u);
    // Compares addresses: the shop must hold the soldier's own objects, not copies of them.
    EXPECT_EQ(shop->weapons[3].get(), soldier->weapons[3].get());
    EXPECT_EQ(shown(shop->weapons), "10000");
    EXPECT_EQ(shown(shop->gunproperties), "10000");
    EXPECT_EQ(shown(shop->buyButtons), "00000");
    EXPECT_TRUE(shop->playButton->activeSelf());
    EXPECT_FALSE(shop->_lock->activeSelf());
    EXPECT_TRUE(shop->equiped->activeSelf());
    EXPECT_FALSE(shop->popup->activeSelf());
    EXPECT_EQ(price->text, "0");
    EXPECT_EQ(shop->totalCoins->text, "100");
    EXPECT_EQ(engine::Screen::sleepTimeout, engine::Screen::NeverSleep);
}

TEST_F(WeaponShopTest, BrowsingWrapsAtBothEndsAndIsSavedAtEveryStep) {
    open();
    // Stepping back from index 0 lands on 4, the last of the five weapons.
    shop->Previous();
    EXPECT_EQ(DataCentre::SelectedWeaponMenu, 4);
    EXPECT_EQ(shop->selectedWeapon, 4);
    EXPECT_EQ(shown(shop->weapons), "00001");
    EXPECT_EQ(shown(shop->gunproperties), "00001");
    EXPECT_EQ(shown(shop->buyButtons), "00001");
    EXPECT_TRUE(shop->_lock->activeSelf());
    EXPECT_FALSE(shop->playButton->activeSelf());
    EXPECT_FALSE(shop->equiped->activeSelf());
    EXPECT_EQ(price->text, "75000");
    // Cleared so that the count below covers only what Next() logs.
    clearLog();
    shop->Next();
    EXPECT_EQ(logged("4"), 1); // the index before the step
    EXPECT_EQ(DataCentre::SelectedWeaponMenu, 0);
    EXPECT_EQ(shown(shop->weapons), "10000");
    EXPECT_TRUE(shop->playButton->activeSelf());
    shop->Next();
    EXPECT_EQ(price->text, "8000");
    // A step that changed only the DataCentre static would fail the next check, which reads the
    // stored preference.
    PlayerPrefs::resetForTests();
    EXPECT_EQ(PlayerPrefs::GetInt("SelectedWeaponMenu"), 1);
    // The shop opens again on the weapon last browsed.
    shop->gameObject()->setActive(false);
    open();
    EXPECT_EQ(shown(shop->weapons), "01000");
    EXPECT_EQ(shown(shop->buyButtons), "01000");
}

TEST_F(WeaponShopTest, BuyingWithTheExactPriceLeavesNoCoins) {
    DataCentre::Coins = 20000;
    DataCentre::Save();
    open();
    // Two steps from index 0 bring weapon 2 on screen, the one bought next. Its price equals the
    // whole purse: 20000 - 20000 leaves 0.
    shop->Next();
    shop->Next();
    shop->BuyWeapon(2);
    EXPECT_EQ(DataCentre::Coins, 0);
    EXPECT_TRUE(DataCentre::UnlockWeapon[2]);
    EXPECT_EQ(shop->totalCoins->text, "0");
    EXPECT_EQ(shown(shop->buyButtons), "10000"); // the first buy button, whatever it presents
    EXPECT_FALSE(shop->_lock->activeSelf());
    EXPECT_FALSE(shop->popup->activeSelf());
    PlayerPrefs::resetForTests();
    EXPECT_TRUE(PlayerPrefs::GetBool("UnlockWeapon2"));
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 0);
}

TEST_F(WeaponShopTest, OneCoinShortShowsThePopupAndChangesNothing) {
    // Weapon 1 costs 8000, so 7999 is the largest purse that must still be refused.
    DataCentre::Coins = 7999;
    DataCentre::Save();
    open();
    shop->Next();
    shop->BuyWeapon(1);
    EXPECT_TRUE(shop->popup->activeSelf());
    EXPECT_EQ(DataCentre::Coins, 7999);
    EXPECT_FALSE(DataCentre::UnlockWeapon[1]);
    EXPECT_TRUE(shop->_lock->activeSelf());
    shop->OkayFromPopup();
    EXPECT_FALSE(shop->popup->activeSelf());
    // Five weapons have indexes 0 to 4, so 5 is the first value past the end; a warning naming the
    // call is expected.
    shop->BuyWeapon(5); // a buy button bound to no weapon
    EXPECT_TRUE(warned("BuyWeapon(5)"));
}

TEST_F(WeaponShopTest, PlayTakesTheBrowsedWeaponIntoTheRecordAndTheSettingsStore) {
    // Unlocked in advance, so the weapon can be played without a purchase and the coins play no
    // part.
    DataCentre::UnlockWeapon[2] = true;
    DataCentre::Save();
    open();
    shop->Next();
    shop->Next();
    clearLog();
    shop->PlayFromWeapon();
    EXPECT_EQ(DataCentre::equipedGun, 2);
    // The choice is kept in two stores, the settings store and PlayerPrefs, and each is read back
    // separately below.
    EXPECT_EQ(engine::SettingsStore::GetInt("equipedGun"), 2);
    EXPECT_EQ(logged("2"), 1);
    engine::SettingsStore::reload(); // written to its file at once
    EXPECT_EQ(engine::SettingsStore::GetInt("equipedGun"), 2);
    PlayerPrefs::resetForTests();
    EXPECT_EQ(PlayerPrefs::GetInt("equipedGun"), 2);
    // Going to weapon 3 and back to 2 shows that the marker follows the equipped weapon while
    // browsing, not just the moment of pressing play.
    shop->Next();
    shop->Previous();
    EXPECT_TRUE(shop->equiped->activeSelf());
}

TEST_F(WeaponShopTest, ADamagedBrowsedIndexOpensOnTheFirstWeapon) {
    // 9 lies outside 0 to 4; the shop must warn and fall back to index 0, whose price is 0.
    DataCentre::SelectedWeaponMenu = 9;
    DataCentre::Save();
    open();
    EXPECT_TRUE(warned("SelectedWeaponMenu 9"));
    EXPECT_EQ(shown(shop->weapons), "10000");
    EXPECT_EQ(price->text, "0");
}

TEST_F(WeaponShopTest, WithoutTheSoldierOnlyTheButtonsAndCoinsAreSetAndTheGameRunsAtFullSpeed) {
    soldier->gameObject()->setActive(false); // not found by type
    engine::Time::setTimeScale(0);
    open();
    EXPECT_TRUE(shop->weapons.empty());
    EXPECT_EQ(price->text, "");
    EXPECT_TRUE(shop->playButton->activeSelf());
    EXPECT_EQ(shop->totalCoins->text, "100");
    EXPECT_EQ(engine::Time::timeScale(), 1);
    // Changed after the shop is already open: the next frame must restore 1, so setting the scale
    // only on opening would not be enough.
    engine::Time::setTimeScale(0.25f);
    world->runFrame();
    EXPECT_EQ(engine::Time::timeScale(), 1);
}

} // namespace
} // namespace Vornhollow::testing
