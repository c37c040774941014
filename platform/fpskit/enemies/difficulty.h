#pragma once
// How hard the enemies fight: easy, normal (the balance the levels are made for) or hard. A
// setting in the engine's settings store, key "difficulty", text "easy", "normal" or "hard";
// anything else (or nothing) is normal.
//
// The CombatSettings in the scene reads the setting when it wakes; each brain takes its
// `difficulty` when it starts (normal without one), so a change counts from the next level.

#include <string_view>

namespace fpskit {

enum class Difficulty { Easy, Normal, Hard };

struct DifficultyScale {
    float reaction = 1; // times the brain's reactionTime (and its wind-up before a burst)
    float accuracy = 1; // times its chance to hit
    float damage = 1;   // times its damage
    int flankers = 1;   // how many of the enemies that see the player at once go round
};

// The settings key and its values.
inline constexpr std::string_view DifficultyKey = "difficulty";
std::string_view difficultyName(Difficulty d);
// "easy", "normal", "hard"; anything else is Normal.
Difficulty difficultyNamed(std::string_view name);

const DifficultyScale& difficultyScale(Difficulty d);

} // namespace fpskit
