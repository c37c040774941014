/*
 * Times a level, counts the coins it brought and writes the figures on a result screen. LevelStats
 * takes its baselines in start() and then polls the referee's win and loss counts to stamp the
 * moment of decision. ResultStats is armed each time it is enabled; its next update finds the
 * referee, the combat readout and LevelStats in the world, formats their numbers and writes the
 * texts that are set. A missing source counts as zero.
 */
#include "mission/screens/result_stats.h"

#include "fpskit/combat/combat_readout.h"
#include "mission/referee/game_master.h"
#include "storage/data_centre.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace Vornhollow {

void LevelStats::start() {
    startTime = engine::Time::time();
    startCoins = DataCentre::Coins;
}

void LevelStats::update() {
    const GameMaster* referee = engine::World::current()->findFirst<GameMaster>();
    if (!referee) return;
    // A loss revived by free time and won after: the time runs to the last decision.
    if (referee->abComplete > wonSeen_ || referee->abFail > lostSeen_) endTime = engine::Time::time();
    // The counts are remembered so that only a rise stamps endTime; otherwise it would move on
    // with every update after the decision.
    wonSeen_ = referee->abComplete;
    lostSeen_ = referee->abFail;
}

float LevelStats::seconds() const {
    // endTime is -1 until a decision, so any value from 0 up is a real stamp.
    return std::max(0.0f, (endTime >= 0 ? endTime : engine::Time::time()) - startTime);
}

void LevelStats::reflect(engine::ClassBuilder<LevelStats>& c) {
    c.field("startTime", &LevelStats::startTime)
        .field("endTime", &LevelStats::endTime)
        .field("startCoins", &LevelStats::startCoins);
}

std::string ResultStats::killsText(int killed, int total) {
    return std::to_string(killed) + " / " + std::to_string(total);
}

std::string ResultStats::timeText(float seconds) {
    // Fractions are dropped, not rounded: 67.9 gives 67, then 1 and 7, shown as 1:07.
    const int whole = static_cast<int>(std::floor(std::max(0.0f, seconds)));
    const int s = whole % 60;
    return std::to_string(whole / 60) + (s < 10 ? ":0" : ":") + std::to_string(s);
}

std::string ResultStats::accuracyText(int hits, int shots) {
    if (shots <= 0) return "—";
    // 3 hits of 7 shots is 42.86, shown as 43%. Hits above the shots are capped, so the figure
    // cannot pass 100%.
    return std::to_string(static_cast<int>(std::lround(100.0 * std::clamp(hits, 0, shots) / shots))) + "%";
}

std::string ResultStats::coinsText(int gained) {
    return (gained > 0 ? "+" : "") + std::to_string(gained);
}

void ResultStats::update() {
    if (!pending_) return;
    pending_ = false;
    engine::World* world = engine::World::current();
    const GameMaster* referee = world->findFirst<GameMaster>();
    const fpskit::CombatReadout* combat = world->findFirst<fpskit::CombatReadout>();
    const LevelStats* level = world->findFirst<LevelStats>();
    if (engine::Text* t = kills.get())
        t->text = killsText(GameMaster::enemiesKilled, referee ? referee->totalEnemies : 0);
    if (engine::Text* t = time.get()) t->text = timeText(level ? level->seconds() : 0);
    if (engine::Text* t = accuracy.get())
        t->text = accuracyText(combat ? combat->shotsHit : 0, combat ? combat->shotsFired : 0);
    if (engine::Text* t = coins.get()) {
        // Subtracted in 64 bits, since the difference of two ints can overflow an int, and clamped
        // before narrowing.
        const long long gained = level ? static_cast<long long>(DataCentre::Coins) - level->startCoins : 0;
        t->text = coinsText(static_cast<int>(std::clamp<long long>(gained, INT_MIN, INT_MAX)));
    }
}

void ResultStats::reflect(engine::ClassBuilder<ResultStats>& c) {
    c.field("kills", &ResultStats::kills)
        .field("time", &ResultStats::time)
        .field("accuracy", &ResultStats::accuracy)
        .field("coins", &ResultStats::coins);
}

} // namespace Vornhollow
