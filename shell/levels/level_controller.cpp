/*
 * Switches on the object of the current level when the controller is enabled and switches off all
 * listed objects when it is disabled.
 */
#include "shell/levels/level_controller.h"

#include "shell/scene_objects.h"
#include "storage/data_centre.h"

namespace Vornhollow {

void LevelController::Startlevel() {
    const int level = DataCentre::CurrentLevel;
    // CurrentLevel counts from 0: with ten entries, 0 to 9 pass, while 10 logs the warning and
    // activates nothing.
    if (level < 0 || static_cast<size_t>(level) >= Levels.size()) {
        engine::Log::warning("LevelController on " + gameObject()->path() +
                             ": no level object for CurrentLevel " + std::to_string(level) +
                             " (the scene lists " + std::to_string(Levels.size()) + ")");
        return;
    }
    setActive(Levels[static_cast<size_t>(level)], true);
}

void LevelController::onEnable() {
    Startlevel();
}

void LevelController::onDisable() {
    // Covers the whole list because CurrentLevel may have changed since a level was shown.
    for (const auto& level : Levels) setActive(level, false);
}

void LevelController::reflect(engine::ClassBuilder<LevelController>& c) {
    c.field("Levels", &LevelController::Levels).method("Startlevel", &LevelController::Startlevel);
}

} // namespace Vornhollow
