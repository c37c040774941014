/*
 * Loads the player's combat choices from the settings store on waking and gives static callers the
 * current ones, or defaults when the world has no such component.
 */
#include "fpskit/combat/combat_settings.h"

#include "engine/core/settings_store.h"

namespace fpskit {

CombatSettings* CombatSettings::current() {
    engine::World* world = engine::World::current();
    return world ? world->findFirst<CombatSettings>() : nullptr;
}

Difficulty CombatSettings::currentDifficulty() {
    const CombatSettings* s = current();
    return s ? s->difficulty : Difficulty::Normal;
}

bool CombatSettings::currentAutoReload() {
    const CombatSettings* s = current();
    // Without a component this is true, in line with the field's default and the fallback of 1 in
    // awake().
    return !s || s->autoReload;
}

void CombatSettings::awake() {
    difficulty = difficultyNamed(engine::SettingsStore::GetString(DifficultyKey, "normal"));
    // Any integer but 0 turns it on.
    autoReload = engine::SettingsStore::GetInt(AutoReloadKey, 1) != 0;
}

void CombatSettings::reflect(engine::ClassBuilder<CombatSettings>& c) {
    c.enumField("difficulty", &CombatSettings::difficulty, {"Easy", "Normal", "Hard"})
        .field("autoReload", &CombatSettings::autoReload);
}

} // namespace fpskit
