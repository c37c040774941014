#include "fpskit/enemies/difficulty.h"

namespace fpskit {

namespace {
constexpr std::string_view Names[] = {"easy", "normal", "hard"};
// Normal keeps the balance the levels had before their enemies took cover: hiding, reloading
// behind cover and a first shot that misses cost them fire, which a little more speed, accuracy
// and damage gives back (the bot ends each map with the health it did then). Easy gives the
// player time and forgives, hard punishes standing in the open and sends two round the side.
constexpr DifficultyScale Scales[] = {
    {1.6f, 0.65f, 0.6f, 0},
    {0.95f, 1.1f, 1.1f, 1},
    {0.7f, 1.2f, 1.3f, 2},
};
} // namespace

std::string_view difficultyName(Difficulty d) {
    return Names[static_cast<int>(d)];
}

Difficulty difficultyNamed(std::string_view name) {
    for (int i = 0; i < 3; ++i)
        if (name == Names[i]) return static_cast<Difficulty>(i);
    return Difficulty::Normal;
}

const DifficultyScale& difficultyScale(Difficulty d) {
    return Scales[static_cast<int>(d)];
}

} // namespace fpskit
