#pragma once
// The campaign's road through the game, as a player takes it: from the logo scene to the main
// menu, through the weapon shop, map and level selection into a mission, where the kit's
// PlayerBot plays, and on through the result screens (Next, Next Base; after a loss the free-time
// popup's Skip and the fail screen's Menu) to the next level.

#include "app/player_hands.h"

#include <functional>
#include <string>
#include <vector>

namespace vornhollow::app {

struct CampaignPlan {
    std::vector<int> maps{1, 2, 3}; // in the order played
    int levels = 10;                // the first this many levels of each map
    bool passive = false;           // the bot stands still: every level should be lost
};

enum class Outcome { Won, Lost, Unfinished };

struct LevelResult {
    int map = 0, level = 0; // 1-based
    Outcome outcome = Outcome::Unfinished;
    float seconds = 0;  // game time from the level's start to its result screen
    std::string kills;  // the HUD's kill counter at the end ("3/12")
    std::string health; // the HUD's health at the end ("64%")
    int coinsPaid = 0;  // what the level-complete screen paid
    // The player's fight, from the mission's CombatReadout.
    int shotsFired = 0, shotsHit = 0;
    float damageTaken = 0;
    std::string stuck; // unfinished levels: where the player and the enemies left are
};

class CampaignRun {
public:
    CampaignRun(PlayerHands& hands, CampaignPlan plan) : hands_(hands), plan_(std::move(plan)) {}

    // Plays the plan; `report` hears each level as it ends and each shop visit ("bought ...").
    // Active runs stop at the first level not won (the next one stays locked). Throws
    // CampaignStop when the road is blocked.
    void play(const std::function<void(const LevelResult&)>& onLevel,
              const std::function<void(const std::string&)>& onNote);

    // A game time limit for one level: a bot that has not won or lost by then is stopped.
    static constexpr float LevelTimeLimit = 300;

private:
    void bootToMainMenu();
    void mainMenuToLevel(int map, int level);
    void shop();
    LevelResult playLevel(int map, int level);
    // From a result screen to the main menu.
    void backToMainMenu(Outcome outcome);
    void dismissMenuPopups();
    bool inMainMenu() const;

    PlayerHands& hands_;
    CampaignPlan plan_;
    std::function<void(const std::string&)> note_;
};

} // namespace vornhollow::app
