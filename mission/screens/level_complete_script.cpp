/*
 * Runs the screen shown after a won level. Opening it pays and saves the gift, freezes time and
 * picks the buttons; closing it restores time. The button handlers then load a scene or open a
 * page. DataCentre holds the shared state: CurrentLevel counts from 0, so 9 is a map's tenth
 * level, and BaseID names the map.
 */
#include "mission/screens/level_complete_script.h"

#include "mission/screens/result_pages.h"
#include "shell/deployment/deployment_config.h"
#include "shell/scene_objects.h"
#include "storage/data_centre.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

namespace Vornhollow {

namespace {
// An unset text gives an empty reference instead of being dereferenced.
engine::Ref<engine::GameObject> objectOf(const engine::Ref<engine::Text>& text) {
    return text ? engine::Ref<engine::GameObject>(text->gameObject()) : engine::Ref<engine::GameObject>();
}
} // namespace

const char* LevelCompleteScript::mapClearedMessage(int baseId) {
    switch (baseId) {
    case 1:
        return "Aztec Map Cleared Now Go For Nuke";
    case 2:
        return "Nuke Map Cleared Now Go For Dust";
    case 3:
        return "Dust Map Cleared! Wait for Next Update";
    default:
        return "";
    }
}

void LevelCompleteScript::onEnable() {
    const int k = engine::Random::Range(4, 8); // 4, 5, 6 or 7
    // The product is formed in 64 bits and narrowed to int at the end. Level index 4 with k = 6
    // pays (2000 + 500) * 6 = 15000.
    const int gift = static_cast<int>((static_cast<int64_t>(DataCentre::CurrentLevel) * 500 + 500) * k);
    if (engine::Text* cash = totalCash.get()) cash->text = "Gifted Level Cash: " + std::to_string(gift);
    DataCentre::AddCoins(gift);
    // The button handlers below do not save, so the gift is written out here.
    DataCentre::Save();
    engine::Time::setTimeScale(0);
    showButtons();
    engine::Screen::sleepTimeout = engine::Screen::NeverSleep;
}

void LevelCompleteScript::showButtons() {
    const int base = DataCentre::BaseID;
    // For another map the buttons and the message stay as they were.
    if (base < 1 || base > 3) return;
    const int level = DataCentre::CurrentLevel;
    if (level == 9) {
        setActive(objectOf(lastLevelClearDes), true);
        if (engine::Text* message = lastLevelClearDes.get()) message->text = mapClearedMessage(base);
    }
    if (level > 8) {
        // After index 9, maps 1 and 2 offer the next map; map 3 has none, so both buttons are
        // hidden.
        setActive(nextBaseButton, base != 3);
        setActive(nextButton, false);
    } else {
        setActive(nextButton, true);
        setActive(nextBaseButton, false);
    }
}

void LevelCompleteScript::onDisable() {
    engine::Time::setTimeScale(1);
}

void LevelCompleteScript::Next() {
    // The same scene is loaded again, so CurrentLevel alone carries the step to the next level. On
    // maps 1 to 3 the button is hidden above index 8, so it leads to 9 at most.
    DataCentre::CurrentLevel += 1;
    engine::SceneManager::LoadScene(engine::SceneManager::activeSceneBuildIndex());
}

void LevelCompleteScript::NextBase() {
    // Changes neither BaseID nor CurrentLevel; the next map's unlock flag is set by
    // recordLevelUnlocks in the referee's win.
    engine::SceneManager::LoadScene("MainMenu");
}

void LevelCompleteScript::Restart() {
    engine::SceneManager::LoadScene(engine::SceneManager::activeSceneBuildIndex());
    SwitchPreviousMenu();
}

void LevelCompleteScript::Menu() {
    engine::SceneManager::LoadScene("MainMenu");
    SwitchNextMenu(mainMenu.get());
}

void LevelCompleteScript::More() {
    openDeploymentPage(ResultPages::DeveloperPage);
}

void LevelCompleteScript::Rate() {
    openDeploymentPage(ResultPages::StorePage);
}

void LevelCompleteScript::Facebook() {
    openDeploymentPage(ResultPages::SocialPage);
}

void LevelCompleteScript::reflect(engine::ClassBuilder<LevelCompleteScript>& c) {
    c.field("mainMenu", &LevelCompleteScript::mainMenu)
        .field("nextButton", &LevelCompleteScript::nextButton)
        .field("nextBaseButton", &LevelCompleteScript::nextBaseButton)
        .field("lastLevelClearDes", &LevelCompleteScript::lastLevelClearDes)
        .field("totalCash", &LevelCompleteScript::totalCash)
        .method("Next", &LevelCompleteScript::Next)
        .method("NextBase", &LevelCompleteScript::NextBase)
        .method("Restart", &LevelCompleteScript::Restart)
        .method("Menu", &LevelCompleteScript::Menu)
        .method("More", &LevelCompleteScript::More)
        .method("Rate", &LevelCompleteScript::Rate)
        .method("Facebook", &LevelCompleteScript::Facebook);
}

} // namespace Vornhollow
