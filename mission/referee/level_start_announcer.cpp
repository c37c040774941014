/*
 * Turns the component's start into a LevelStart call on GameManager, or logs an error when there
 * is none.
 */
#include "mission/referee/level_start_announcer.h"

#include "shell/levels/game_manager.h"

namespace Vornhollow {

void LevelStartAnnouncer::start() {
    if (GameManager* events = GameManager::Instance())
        events->LevelStart();
    else
        engine::Log::error("LevelStartAnnouncer: no GameManager to announce the level's start");
}

} // namespace Vornhollow
