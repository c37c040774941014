#include "mission/referee/hud_menu_controller.h"

#include "economy/ads_manager.h"
#include "fpskit/weapons/weapon_manager.h"
#include "mission/referee/game_master.h"

#include <string>

namespace Vornhollow {

namespace {

// The player's gun is put away while a result screen or the offer after a loss covers the
// level, and held up again when the HUD comes back (a revive, a resume).
void holster(bool away) {
    if (engine::World* world = engine::World::current())
        if (fpskit::WeaponManager* weapons = world->findFirst<fpskit::WeaponManager>())
            weapons->holstered = away;
}

} // namespace

void HudMenuController::OnLevelComplete() {
    // A story level can be won both ways within the wait (the referee's win and the story's
    // broadcast): the level ends once, so the screen and its interstitial come once.
    if (isInvoking("ActiveComplete")) return;
    invoke("ActiveComplete", 2);
}

void HudMenuController::OnLevelFailed() {
    invoke("ActiveFail", 0.3f);
}

void HudMenuController::ActiveComplete() {
    holster(true);
    if (AdsManager* ads = AdsManager::instance.get()) ads->ShowInterstitialAd();
    SwitchNextMenu(LevelComplete.get());
}

void HudMenuController::ActiveFail() {
    holster(true);
    if (AdsManager* ads = AdsManager::instance.get()) ads->ShowInterstitialAd();
    SwitchNextMenu(LevelFailed.get());
}

void HudMenuController::onEnable() {
    holster(false);
    engine::Time::setTimeScale(1);
    if (!ammoText) ammoText = engine::World::current()->findFirst<fpskit::AmmoReadout>();
    setPreviousMenu(nullptr); // the back action has nowhere to go from the HUD
    engine::Screen::sleepTimeout = engine::Screen::NeverSleep;
    if (AdsManager* ads = AdsManager::instance.get()) ads->requestInterstital();
}

void HudMenuController::update() {
    engine::World* world = engine::World::current();
    if (!gameMaster) gameMaster = world->findFirst<GameMaster>();
    if (const GameMaster* referee = gameMaster.get())
        if (engine::Text* text = totalEnemies.get())
            text->text =
                std::to_string(GameMaster::enemiesKilled) + "/" + std::to_string(referee->totalEnemies);
    if (!ammoText) ammoText = world->findFirst<fpskit::AmmoReadout>();
    if (const fpskit::AmmoReadout* ammo = ammoText.get())
        if (engine::Text* text = totalBullets.get())
            text->text = std::to_string(ammo->loaded) + "/" + std::to_string(ammo->reserve);
}

void HudMenuController::reflect(engine::ClassBuilder<HudMenuController>& c) {
    c.field("LevelComplete", &HudMenuController::LevelComplete)
        .field("LevelFailed", &HudMenuController::LevelFailed)
        .field("loading", &HudMenuController::loading)
        .field("totalEnemies", &HudMenuController::totalEnemies)
        .field("totalBullets", &HudMenuController::totalBullets)
        .field("gameMaster", &HudMenuController::gameMaster)
        .field("ammoText", &HudMenuController::ammoText)
        .field("healthIncrementPopup", &HudMenuController::healthIncrementPopup)
        .method("ActiveComplete", &HudMenuController::ActiveComplete)
        .method("ActiveFail", &HudMenuController::ActiveFail);
}

} // namespace Vornhollow
