/*
 * Reloads the stored record each time the menu opens, then copies coins and score from it into the
 * texts every frame. A change to either value therefore appears by the next update, with no
 * notification from the code that made it.
 */
#include "shell/menus/main_menu_controller.h"

#include "shell/deployment/deployment_config.h"
#include "storage/data_centre.h"

#include <string>

namespace Vornhollow {

void MainMenuController::start() {
    DataCentre::Load();
    engine::Screen::sleepTimeout = engine::Screen::NeverSleep;
}

// Runs at each activation, so coming back to the menu reads the record again.
void MainMenuController::onEnable() {
    DataCentre::Load();
    setPreviousMenu(nullptr); // a back switch can never leave the main menu
}

void MainMenuController::update() {
    // A scene may leave either text unset; an empty reference is skipped.
    if (engine::Text* coins = totalcoins.get()) coins->text = std::to_string(DataCentre::Coins);
    if (engine::Text* score = shootingscore.get()) score->text = std::to_string(DataCentre::SCORE);
}

void MainMenuController::RateUs() {
    openDeploymentPage(DeploymentKeys::MainMenuRatePage);
}

void MainMenuController::reflect(engine::ClassBuilder<MainMenuController>& c) {
    c.field("totalcoins", &MainMenuController::totalcoins)
        .field("shootingscore", &MainMenuController::shootingscore)
        .method("RateUs", &MainMenuController::RateUs)
        .method("More", &MainMenuController::More)
        .method("Facebook", &MainMenuController::Facebook)
        .method("ShowLeaderboard", &MainMenuController::ShowLeaderboard)
        .method("ShowAhievements", &MainMenuController::ShowAhievements)
        .method("PlayButtonADs", &MainMenuController::PlayButtonADs);
}

} // namespace Vornhollow
