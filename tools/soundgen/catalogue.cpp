/*
 * Holds the table that ties each clip's name and description to the function that synthesises it.
 * Building the table makes no sound: a row stores only a function pointer, and the samples come
 * into being when a caller runs that row's `make`. A new clip therefore needs its function
 * declared in clips.h and a row here.
 */
#include "clips.h"

namespace soundgen {

// Every call returns the same list, built on the first one. It is const and never resized, so
// references to its rows stay good while the program runs.
const std::vector<Clip>& catalogue() {
    // Each row fills Clip's fields in the order they are declared: name, description, make. The
    // first two are both strings, so swapping them would still compile. A name also decides the
    // clip's file, so it has to be unique, and changing one means changing the scenes that use it.
    // It need not match its function: "bolt" is made by boltCycle.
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
        {"magazine_out", "a magazine released and drawn out", magazineOut},
        {"magazine_in", "a magazine pushed home", magazineIn},
        {"bolt", "a slide, charging handle or bolt worked back and home", boltCycle},
        {"pump", "a shotgun's fore-end pumped back and forward", pumpCycle},
        {"shell_load", "a shell pushed into a shotgun's tube", shellLoad},
        {"shell_casing", "a spent case landing on hard ground", shellCasing},
        {"footstep_1", "a step on hard ground (four variants)", footstep1},
        {"footstep_2", "a step on hard ground", footstep2},
        {"footstep_3", "a step on hard ground", footstep3},
        {"footstep_4", "a step on hard ground", footstep4},
        {"pickup", "a health kit or item taken", pickup},
        {"purchase", "coins spent in the shop", purchase},
        {"level_complete", "the level-complete fanfare", levelComplete},
        {"level_failed", "the level-failed phrase", levelFailed},
        {"hit_marker", "a round struck an enemy", hitMarker},
        {"hit_head", "a round struck an enemy's head", hitHead},
        {"kill_confirm", "an enemy went down", killConfirm},
        {"ricochet", "a round striking close by and whining off", ricochet},
        {"bullet_whiz", "a round passing close", bulletWhiz},
        {"impact_dirt", "a round striking the ground", impactDirt},
        {"heartbeat", "one beat of a heart near its end, played looping", heartbeat},
        {"callout_contact", "an enemy shouting that it sees the player", calloutContact},
        {"callout_flanking", "an enemy shouting that it goes round", calloutFlanking},
        {"callout_reloading", "an enemy shouting that it reloads", calloutReloading},
        {"callout_mandown", "an enemy shouting that a fellow fell", calloutManDown},
        {"helicopter_rotor", "the main and tail rotors at full speed, a 2-second loop", rotorLoop},
        {"helicopter_engine", "the turbine at full speed, a 2-second loop", engineLoop},
    };
    return clips;
}

} // namespace soundgen
