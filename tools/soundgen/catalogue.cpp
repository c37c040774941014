/*
 * Ties each clip's name to the function that renders it. The table holds function pointers, so
 * building it makes no sound; a caller walks the list and calls `make` for the clips it wants.
 */
#include "clips.h"

namespace soundgen {

const std::vector<Clip>& catalogue() {
    // Built on the first call and kept for the rest of the run, so each caller gets the same list
    // by reference. Scenes refer to clips by these names, so a renamed entry no longer matches
    // them.
    static const std::vector<Clip> clips = {
        {"menu_theme", "menu music, a 15-second loop", menuTheme},
        {"button_click", "a widget pressed", buttonClick},
        {"gunshot_pistol", "a pistol shot", gunshotPistol},
        {"gunshot_rifle", "an assault rifle shot", gunshotRifle},
        {"gunshot_shotgun", "a shotgun blast", gunshotShotgun},
        {"gunshot_sniper", "a sniper rifle shot with a long echo", gunshotSniper},
        {"gunshot_smg", "a short, light burst round", gunshotSmg},
        {"reload", "magazine out and in, slide back and home", reload},
        {"dry_fire", "the trigger on an empty gun", dryFire},
        {"footstep_1", "a step on hard ground (four variants)", footstep1},
        {"footstep_2", "a step on hard ground", footstep2},
        {"footstep_3", "a step on hard ground", footstep3},
        {"footstep_4", "a step on hard ground", footstep4},
        {"pickup", "a health kit or item taken", pickup},
        {"purchase", "coins spent in the shop", purchase},
        {"level_complete", "the level-complete fanfare", levelComplete},
        {"level_failed", "the level-failed phrase", levelFailed},
        {"helicopter_rotor", "the main and tail rotors at full speed, a 2-second loop", rotorLoop},
        {"helicopter_engine", "the turbine at full speed, a 2-second loop", engineLoop},
    };
    return clips;
}

} // namespace soundgen
