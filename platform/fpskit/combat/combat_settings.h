#pragma once
// The player's choices for the fight, from the engine's settings store, read when it wakes:
//   "difficulty"  text "easy", "normal" or "hard" (anything else: normal); the enemies take it
//                 when they start, so a change counts from the next level
//   "autoReload"  integer 1 (the default) or 0: an empty magazine reloads by itself
// Put one in the scene (the mission prefab has it); a script or test may set the fields after.

#include "engine/engine.h"
#include "fpskit/enemies/difficulty.h"

namespace fpskit {

class CombatSettings : public engine::Behaviour {
    VH_COMPONENT(CombatSettings, engine::Behaviour)
public:
    static constexpr const char* AutoReloadKey = "autoReload";

    Difficulty difficulty = Difficulty::Normal;
    bool autoReload = true;

    // The current world's first active one, or null.
    static CombatSettings* current();
    static Difficulty currentDifficulty();
    static bool currentAutoReload();

    static void reflect(engine::ClassBuilder<CombatSettings>& c);

protected:
    void awake() override;
};

} // namespace fpskit
