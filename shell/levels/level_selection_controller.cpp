/*
 * Prepares level selection for the map in DataCentre::BaseID and starts the level picked. Enabling
 * shows one panel and opens the locks, which also moves CurrentLevel to an unlocked level;
 * LoadLevel later replaces that value with the player's choice. Disabling hides all three panels,
 * since enabling shows a panel but never hides the others.
 */
#include "shell/levels/level_selection_controller.h"

#include "shell/menus/menu_manager.h"
#include "shell/scene_objects.h"
#include "storage/data_centre.h"

#include <string>

namespace Vornhollow {

namespace {
// Hides the lock of every unlocked level; CurrentLevel follows the unlocked levels upward.
void openLocks(const std::array<bool, 10>& unlocked,
               const std::vector<engine::Ref<engine::GameObject>>& locks) {
    // With flags 0, 1 and 2 set, CurrentLevel ends at 2 and those three icons are hidden. With no
    // flag set, CurrentLevel stays as it was.
    for (size_t i = 0; i < unlocked.size(); ++i) {
        if (!unlocked[i]) continue;
        DataCentre::CurrentLevel = static_cast<int>(i);
        setActive(entryAt(locks, i), false);
    }
}
} // namespace

void LevelSelectionController::onEnable() {
    engine::Log::info("Base ID " + std::to_string(DataCentre::BaseID));
    // Comes before the panel choice and the lock passes, so both use the values it leaves in
    // DataCentre.
    DataCentre::Load();
    switch (DataCentre::BaseID) {
    case 1:
        setActive(Base01Panel, true);
        break;
    case 2:
        setActive(Base02Panel, true);
        break;
    case 3:
        setActive(Base03Panel, true);
        break;
    // Another BaseID shows no panel, but the locks are still processed.
    default:
        break;
    }
    // Every map's locks, whatever map is shown: CurrentLevel ends as the highest unlocked
    // index of the last map that has one.
    openLocks(DataCentre::UnlockLevel1, LocksBase01);
    // The order of the calls decides the result: if the highest unlocked indexes are 4 for map 1,
    // 1 for map 2 and none for map 3, CurrentLevel becomes 4, then 1, and stays 1.
    openLocks(DataCentre::UnlockLevel2, LocksBase02);
    openLocks(DataCentre::UnlockLevel3, LocksBase03);
    engine::Screen::sleepTimeout = engine::Screen::NeverSleep;
}

void LevelSelectionController::onDisable() {
    setActive(Base01Panel, false);
    setActive(Base02Panel, false);
    setActive(Base03Panel, false);
}

void LevelSelectionController::LoadLevel(int levelNumber) {
    // Turns the 1-based number into an index, so level 10 is stored as 9; LevelController uses it
    // to pick its entry.
    DataCentre::CurrentLevel = levelNumber - 1;
    const char* scene = nullptr;
    switch (DataCentre::BaseID) {
    case 1:
        scene = "MyGameScene1";
        break;
    case 2:
        scene = "MyGameScene2";
        break;
    case 3:
        scene = "MyGameScene3";
        break;
    default:
        // Nothing is loaded for an unknown map, though CurrentLevel has been set by then.
        return;
    }
    if (MenuManager* manager = MenuManager::Instance())
        manager->LoadScene(scene);
    else
        engine::Log::error(std::string("no MenuManager in the scene to load ") + scene);
}

void LevelSelectionController::reflect(engine::ClassBuilder<LevelSelectionController>& c) {
    c.field("Base01Panel", &LevelSelectionController::Base01Panel)
        .field("Base02Panel", &LevelSelectionController::Base02Panel)
        .field("Base03Panel", &LevelSelectionController::Base03Panel)
        .field("LocksBase01", &LevelSelectionController::LocksBase01)
        .field("LocksBase02", &LevelSelectionController::LocksBase02)
        .field("LocksBase03", &LevelSelectionController::LocksBase03)
        .method("LoadLevel", &LevelSelectionController::LoadLevel);
}

} // namespace Vornhollow
