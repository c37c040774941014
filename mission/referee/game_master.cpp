#include "mission/referee/game_master.h"

#include "fpskit/enemies/enemy_brain.h"
#include "mission/referee/hud_menu_controller.h"
#include "mission/referee/level_unlocks.h"
#include "shell/scene_objects.h"
#include "storage/data_centre.h"

namespace Vornhollow {

void GameMaster::start() {
    enemiesKilled = 0;
    engine::World* world = engine::World::current();
    npcRegistry = world->findFirst<fpskit::EnemyRoster>();
    healthText = world->findFirst<fpskit::HealthReadout>();
    abComplete = 0;
    abFail = 0;
    // The HUD to tell when none is active at the moment of a decision (it is hidden while a
    // switch to the pause screen is under way): its handlers only schedule, and the schedule
    // runs when the game does.
    if (!hudMenu) hudMenu = world->findFirst<HudMenuController>();
    // Enemies that appear later are not added.
    totalEnemies = static_cast<int>(world->findAll<fpskit::EnemyBrain>().size());
}

void GameMaster::update() {
    // Without the kit's roster and health display there is nothing to judge.
    const fpskit::EnemyRoster* roster = npcRegistry.get();
    const fpskit::HealthReadout* health = healthText.get();
    if (!roster || !health) return;
    if (roster->liveEnemies.empty() && health->hitPoints > 0 && abComplete == 0) win();
    if (!roster->liveEnemies.empty() && health->hitPoints < 2 && abFail == 0) lose();
}

HudMenuController* GameMaster::hud() {
    if (HudMenuController* active = engine::World::current()->findFirst<HudMenuController>())
        hudMenu = active;
    return hudMenu.get();
}

void GameMaster::win() {
    HudMenuController* told = hud();
    abComplete = 1;
    recordLevelUnlocks(DataCentre::BaseID, DataCentre::CurrentLevel);
    DataCentre::Save();
    engine::Log::info("Level Complete");
    if (told) told->OnLevelComplete();
    DataCentre::Save();
    setActive(minimap, false);
}

void GameMaster::lose() {
    abFail = 1;
    HudMenuController* told = hud();
    engine::Log::info("Game Failed");
    if (told) told->OnLevelFailed();
    setActive(minimap, false);
}

void GameMaster::reflect(engine::ClassBuilder<GameMaster>& c) {
    c.field("npcRegistry", &GameMaster::npcRegistry)
        .field("healthText", &GameMaster::healthText)
        .field("hudMenu", &GameMaster::hudMenu)
        .field("completeController", &GameMaster::completeController)
        .field("failController", &GameMaster::failController)
        .field("abComplete", &GameMaster::abComplete)
        .field("abFail", &GameMaster::abFail)
        .field("minimap", &GameMaster::minimap)
        .field("totalEnemies", &GameMaster::totalEnemies)
        .field("healthKit", &GameMaster::healthKit);
}

} // namespace Vornhollow
