#pragma once
// The level's figures on a result screen, beside the screen's own texts: kills of the enemies
// there were, the time the fight took, the player's accuracy and the coins the level brought.
//
// LevelStats, on the mission's root, keeps the clock and the coins from the level's start and
// notes when the referee decided; ResultStats, on each result screen, shows them when the screen
// comes up:
//   {"type": "ResultStats", "kills": {"ref": "statKills", "component": "Text"}, "time": ...,
//    "accuracy": ..., "coins": ...}

#include "engine/engine.h"
#include "ui/widgets/text.h"

#include <string>

namespace Vornhollow {

class LevelStats : public engine::Behaviour {
    VH_COMPONENT(LevelStats, engine::Behaviour)
public:
    float startTime = 0; // game time the level began
    float endTime = -1;  // when the referee last decided, -1 before
    int startCoins = 0;

    // Seconds of play until the decision (or until now, before one).
    float seconds() const;

    static void reflect(engine::ClassBuilder<LevelStats>& c);

protected:
    void start() override;
    void update() override;

private:
    int wonSeen_ = 0, lostSeen_ = 0;
};

class ResultStats : public engine::Behaviour {
    VH_COMPONENT(ResultStats, engine::Behaviour)
public:
    engine::Ref<engine::Text> kills;
    engine::Ref<engine::Text> time;
    engine::Ref<engine::Text> accuracy;
    engine::Ref<engine::Text> coins;

    // "2 / 5", "1:07", "43%" ("—" without a shot), "+2500".
    static std::string killsText(int killed, int total);
    static std::string timeText(float seconds);
    static std::string accuracyText(int hits, int shots);
    static std::string coinsText(int gained);

    static void reflect(engine::ClassBuilder<ResultStats>& c);

protected:
    void onEnable() override { pending_ = true; }
    // A frame after the screen came up: the screen's own work (the level's gift) is done then.
    void update() override;

private:
    bool pending_ = false;
};

} // namespace Vornhollow
