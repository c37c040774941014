/*
 * Starts a map from its episode button by writing the choice to DataCentre and then loading the
 * matching cut-scene.
 */
#include "shell/levels/episode_start.h"

#include "shell/menus/menu_manager.h"
#include "shell/scene_objects.h"
#include "storage/data_centre.h"

#include <string>

namespace Vornhollow {

void EpisodeStart::onEnable() {
    hideUnlockedLocks(DataCentre::UnlockBase, Locks);
}

void EpisodeStart::Begin(int baseId) {
    // Both values are set before the load is requested, so the scenes that follow find them ready.
    // A baseId of 2 leads to "Cutscene2".
    DataCentre::BaseID = baseId;
    DataCentre::CurrentLevel = 0;
    const std::string scene = "Cutscene" + std::to_string(baseId);
    if (MenuManager* manager = MenuManager::Instance())
        manager->LoadScene(scene);
    else
        engine::Log::error("no MenuManager in the scene to load " + scene);
}

void EpisodeStart::reflect(engine::ClassBuilder<EpisodeStart>& c) {
    c.field("Locks", &EpisodeStart::Locks).method("Begin", &EpisodeStart::Begin);
}

} // namespace Vornhollow
