/*
 * Freezes the game and hides the minimap on opening, then undoes this piece by piece through the
 * buttons. Resume() brings back only the minimap, while Restart() and Menu() restore the time
 * scale.
 */
#include "mission/screens/pause_menu_controller.h"

#include "mission/referee/game_master.h"
#include "shell/scene_objects.h"

namespace Vornhollow {

namespace {
// Looks the referee up by tag on each call; if the object or its component is missing, nothing
// happens.
void showMinimap(bool show) {
    engine::GameObject* object = engine::World::current()->findWithTag("GameMaster");
    if (!object) return;
    if (const GameMaster* referee = object->getComponent<GameMaster>()) setActive(referee->minimap, show);
}
} // namespace

void PauseMenuController::onEnable() {
    engine::Time::setTimeScale(0);
    showMinimap(false);
    setPreviousMenu(nullptr);
    engine::Screen::sleepTimeout = engine::Screen::NeverSleep;
}

void PauseMenuController::Restart() {
    engine::SceneManager::LoadScene(engine::SceneManager::activeSceneBuildIndex());
    // This class has no onDisable() to lift the freeze, so each handler that leaves the scene must
    // do it.
    engine::Time::setTimeScale(1);
}

void PauseMenuController::Menu() {
    engine::SceneManager::LoadScene("MainMenu");
    SwitchNextMenu(mainMenu.get());
    engine::Time::setTimeScale(1);
}

void PauseMenuController::Resume() {
    showMinimap(true);
}

void PauseMenuController::reflect(engine::ClassBuilder<PauseMenuController>& c) {
    c.field("mainMenu", &PauseMenuController::mainMenu)
        .method("Restart", &PauseMenuController::Restart)
        .method("Menu", &PauseMenuController::Menu)
        .method("Resume", &PauseMenuController::Resume);
}

} // namespace Vornhollow
