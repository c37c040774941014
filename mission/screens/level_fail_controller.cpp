/*
 * Freezes the game for as long as the screen is enabled and routes its buttons to a scene load, a
 * menu switch or a web page. The freeze is tied to onEnable() and onDisable(), so the handlers
 * leave the time scale alone.
 */
#include "mission/screens/level_fail_controller.h"

#include "mission/screens/result_pages.h"
#include "shell/deployment/deployment_config.h"
#include "shell/menus/menu_manager.h"

namespace Vornhollow {

void LevelFailController::onEnable() {
    engine::Time::setTimeScale(0);
    // Drops the link to the screen shown before, so there is none to return to from a lost level.
    setPreviousMenu(nullptr);
    engine::Screen::sleepTimeout = engine::Screen::NeverSleep;
}

void LevelFailController::onDisable() {
    engine::Time::setTimeScale(1);
}

void LevelFailController::Restart() {
    const int scene = engine::SceneManager::activeSceneBuildIndex();
    // The menu manager is preferred because its load goes through the loading screen; the return
    // keeps the scene from being loaded twice.
    if (MenuManager* menus = MenuManager::Instance()) {
        menus->LoadScene(scene);
        return;
    }
    // Without the menu framework the replay still happens, without the loading screen.
    engine::Log::warning("LevelFailController: no MenuManager; reloading the scene directly");
    engine::SceneManager::LoadScene(scene);
}

void LevelFailController::Menu() {
    engine::SceneManager::LoadScene("MainMenu");
    SwitchNextMenu(mainMenu.get());
}

void LevelFailController::More() {
    openDeploymentPage(ResultPages::MoreGamesPage);
}

void LevelFailController::reflect(engine::ClassBuilder<LevelFailController>& c) {
    c.field("mainMenu", &LevelFailController::mainMenu)
        .method("Restart", &LevelFailController::Restart)
        .method("Menu", &LevelFailController::Menu)
        .method("More", &LevelFailController::More);
}

} // namespace Vornhollow
