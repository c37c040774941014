/*
 * Walks the game's screens the way a player would, finding objects by path and tapping their
 * buttons through PlayerHands. play() drives it: it boots to the main menu, goes through shop and
 * selection screens into a level, lets playLevel() attach the bot and wait for a result screen,
 * and then picks the way onward from the outcome. The helpers hand over to each other by screen,
 * so each one expects the screen that the one before it left showing. A CampaignStop thrown in any
 * of them ends the whole run.
 */
#include "app/campaign_run.h"

#include "engine/core/portable/float_chars.h"
#include "engine/scene/scene_manager.h"
#include "engine/world/time.h"
#include "fpskit/bot/player_bot.h"
#include "fpskit/combat/combat_readout.h"
#include "fpskit/enemies/enemy_brain.h"
#include "fpskit/enemies/enemy_roster.h"
#include "fpskit/enemies/enemy_vitals.h"
#include "storage/data_centre.h"

#include <cstdio>

namespace vornhollow::app {

namespace {
using engine::SceneManager;

constexpr float ScreenWait = 10; // real seconds a screen may take to come
constexpr float LoadWait = 30;   // real seconds a scene load may take

// The weapons the campaign's player wants, best first: the assault rifle, the SMG, the pistol.
constexpr int WantedWeapons[] = {2, 1, 0};

std::string mapScene(int map) {
    return "MyGameScene" + std::to_string(map);
}

std::string levelPath(int level) {
    return "Levels/Level" + std::to_string(level);
}

// Skips to the first digit or minus sign and reads from there, so a label around the number does
// no harm: "Price: 300" gives 300. Text without a number gives 0.
int number(const std::string& text) {
    int value = 0;
    const char* begin = text.data();
    while (begin < text.data() + text.size() && (*begin < '0' || *begin > '9') && *begin != '-') ++begin;
    engine::fromChars(begin, text.data() + text.size(), value);
    return value;
}

// The place on the ground as x and z; the height is left out.
std::string place(const engine::GameObject& o) {
    const engine::Vector3 p = o.transform().position();
    char text[48];
    std::snprintf(text, sizeof text, "(%.1f, %.1f)", p.x, p.z);
    return text;
}

// Where a level that did not end stands: the player and every enemy left, with what it does.
std::string whereItStands(const engine::GameObject& player) {
    std::string s = "player at " + place(player);
    // Without a roster the text is the player's place alone. Empty entries are skipped, and an
    // enemy that has no EnemyBrain is listed without a state.
    if (fpskit::EnemyRoster* roster = fpskit::EnemyRoster::find())
        for (const auto& e : roster->liveEnemies) {
            if (!e) continue;
            s += "; " + e->gameObject()->name() + " at " + place(*e->gameObject());
            static const char* const States[] = {"idle",      "patrolling",  "alert", "chasing",
                                                 "searching", "returning",   "dead",  "in cover",
                                                 "flanking",  "falling back"};
            // The state's number indexes the words directly, so their order must follow the enum
            // in EnemyBrain, and a new state needs a word here too.
            if (const auto* brain = e->getComponent<fpskit::EnemyBrain>())
                s += std::string(" ") + States[static_cast<int>(brain->state)];
        }
    return s;
}

// The three screens that end a level. Complete means won; the other two both count as lost.
const std::string Complete = "Mission/Canvas/LevelComplete", FreeTime = "Mission/Canvas/FreeTime",
                  Fail = "Mission/Canvas/LevelFail";
} // namespace

// Both tests are needed: the scene can be active while its menu canvas is not showing.
bool CampaignRun::inMainMenu() const {
    return SceneManager::activeSceneName() == "MainMenu" && hands_.shows("Canvas/MainMenu");
}

void CampaignRun::dismissMenuPopups() {
    // The like-and-rate question comes on some visits to the main menu; the player says no.
    for (const char* popup : {"LikeAndRate/LikePopup", "LikeAndRate/RatePopup"})
        if (hands_.shows(popup)) hands_.tap(std::string(popup) + "/NoButton");
}

void CampaignRun::bootToMainMenu() {
    if (!SceneManager::loadSceneNow(0)) throw CampaignStop("the first scene of the build did not load");
    hands_.waitFor([this] { return inMainMenu(); }, ScreenWait, "the main menu");
    // dismissMenuPopups() looks just once, so the menu gets a moment before the next step begins.
    hands_.wait(0.1f);
}

// Leaves the shop with the first wanted weapon that is unlocked or affordable. With 100 coins,
// weapon 2 locked at 300 and weapon 1 locked at 80, it passes over weapon 2 and buys weapon 1. An
// owned weapon is taken at once, even when a purchase further down the list would be possible.
void CampaignRun::shop() {
    const std::string s = "Canvas/WeaponShop/";
    hands_.waitFor([&] { return hands_.shows("Canvas/WeaponShop"); }, ScreenWait, "the weapon shop");
    const int coins = number(hands_.text(s + "Coins"));
    for (const int weapon : WantedWeapons) {
        const std::string properties = s + "Properties/Weapon" + std::to_string(weapon) + "Properties";
        // Pages on from wherever the last search ended, at most five presses for each weapon. The
        // test is repeated after the loop because the fifth press may be the one that brings the
        // weapon up.
        for (int presses = 0; presses < 5 && !hands_.shows(properties); ++presses)
            hands_.tap(s + "NextButton");
        if (!hands_.shows(properties))
            throw CampaignStop("the weapon shop never showed weapon " + std::to_string(weapon));
        const std::string name = hands_.text(properties + "/Name");
        if (!hands_.shows(s + "Lock")) {
            note_("shop: takes the " + name);
            hands_.tap(s + "PlayButton");
            return;
        }
        const int price = number(hands_.text(s + "Price"));
        // A price equal to the coins can still be paid.
        if (price > coins) continue;
        hands_.tap(s + "BuyButtons/BuyWeapon" + std::to_string(weapon));
        note_("shop: buys the " + name + " for " + std::to_string(price) + " coins and takes it");
        hands_.tap(s + "BuyButtons/PlayBought");
        return;
    }
    // Reached when each wanted weapon is locked and costs more than the player has.
    throw CampaignStop("the weapon shop offered no weapon to take");
}

// Must start on the main menu. The shop stands between Play and the map selection, so each entry
// by this way visits it again. The level has to be open in the save already; openMaps() in
// campaign.cpp sees to the first level, or to the planned ones for a passive run.
void CampaignRun::mainMenuToLevel(int map, int level) {
    dismissMenuPopups();
    hands_.tap("Canvas/MainMenu/PlayButton");
    shop();
    hands_.waitFor([this] { return hands_.shows("Canvas/MapSelection"); }, ScreenWait, "the map selection");
    hands_.tap("Canvas/MapSelection/Map" + std::to_string(map) + "/Button");
    hands_.waitFor([this] { return hands_.shows("Canvas/LevelSelection"); }, ScreenWait,
                   "the level selection");
    hands_.tap("Canvas/LevelSelection/Base0" + std::to_string(map) + "Panel/Level" + std::to_string(level) +
               "/Button");
}

LevelResult CampaignRun::playLevel(int map, int level) {
    hands_.waitFor(
        [&] { return SceneManager::activeSceneName() == mapScene(map) && hands_.shows(levelPath(level)); },
        LoadWait, "level " + std::to_string(level) + " of map " + std::to_string(map));
    engine::GameObject* player = hands_.object("Player");
    if (!player) throw CampaignStop("no Player in " + mapScene(map));
    auto* bot = player->addComponent<fpskit::PlayerBot>();
    // Set before the wait below lets the game run on, so a passive bot gets no active frame.
    bot->passive = plan_.passive;

    LevelResult r;
    r.map = map;
    r.level = level;
    // Time and coins are noted before the fight, and the result holds the differences: 120 coins
    // now and 170 at the end make coinsPaid 50.
    const float start = engine::Time::time();
    const int coins = Vornhollow::DataCentre::Coins;
    // Running out of time is no error here: waitUntil gives false and the level becomes
    // Unfinished.
    const bool ended = hands_.waitUntil(
        [this] { return hands_.shows(Complete) || hands_.shows(FreeTime) || hands_.shows(Fail); },
        LevelTimeLimit);
    r.seconds = engine::Time::time() - start;
    // The HUD and the tally belong to the mission, so they are read before backToMainMenu() or the
    // Next button leaves it.
    r.kills = hands_.text("Mission/Canvas/HUD/Kills");
    r.health = hands_.text("Mission/Canvas/HUD/Health/Percent");
    r.outcome = !ended ? Outcome::Unfinished : hands_.shows(Complete) ? Outcome::Won : Outcome::Lost;
    r.coinsPaid = Vornhollow::DataCentre::Coins - coins;
    // Without a Mission object or its CombatReadout, the shots and the damage stay 0.
    if (engine::GameObject* mission = hands_.object("Mission"))
        if (const auto* tally = mission->getComponent<fpskit::CombatReadout>()) {
            r.shotsFired = tally->shotsFired;
            r.shotsHit = tally->shotsHit;
            r.damageTaken = tally->damageTaken;
        }
    if (r.outcome == Outcome::Unfinished) r.stuck = whereItStands(*player);
    return r;
}

// The outcome must match what is on screen, as it decides which buttons are looked for. A loss may
// show the free-time popup first, which is skipped to reach the fail screen. An unfinished level
// has no result screen, so the way out is the pause menu.
void CampaignRun::backToMainMenu(Outcome outcome) {
    if (outcome == Outcome::Won) {
        hands_.tap(Complete + "/Menu");
    } else if (outcome == Outcome::Lost) {
        if (hands_.shows(FreeTime)) {
            hands_.tap(FreeTime + "/Skip");
            hands_.waitFor([this] { return hands_.shows(Fail); }, ScreenWait, "the level-fail screen");
        }
        hands_.tap(Fail + "/Menu");
    } else {
        hands_.tap("Mission/Canvas/HUD/PauseButton");
        hands_.waitFor([this] { return hands_.shows("Mission/Canvas/Pause"); }, ScreenWait,
                       "the pause screen");
        hands_.tap("Mission/Canvas/Pause/Menu");
    }
    hands_.waitFor([this] { return inMainMenu(); }, LoadWait, "the main menu");
    hands_.wait(0.1f);
}

void CampaignRun::play(const std::function<void(const LevelResult&)>& onLevel,
                       const std::function<void(const std::string&)>& onNote) {
    // Stored before anything else because shop() reports through it.
    note_ = onNote;
    bootToMainMenu();
    for (size_t m = 0; m < plan_.maps.size(); ++m) {
        const int map = plan_.maps[m];
        if (!inMainMenu())
            throw CampaignStop("map " + std::to_string(map) + " must start from the main menu");
        mainMenuToLevel(map, 1);
        for (int level = 1; level <= plan_.levels; ++level) {
            const LevelResult r = playLevel(map, level);
            onLevel(r);
            const bool last = level == plan_.levels;
            if (r.outcome != Outcome::Won) {
                if (!plan_.passive) return; // the next level stays locked
                // Done after the last level as well, so that the next map finds the main menu it
                // starts from.
                backToMainMenu(r.outcome);
                if (!last) mainMenuToLevel(map, level + 1);
                continue;
            }
            // Any one of the three buttons is enough to go on; which of them is there decides the
            // branch below.
            hands_.waitFor(
                [this] {
                    return hands_.shows(Complete + "/Next") || hands_.shows(Complete + "/NextBase") ||
                           hands_.shows(Complete + "/Menu");
                },
                ScreenWait, "the level-complete screen's buttons");
            // Next leads straight into the following level, so the loop goes to playLevel() again
            // without the menu or the shop.
            if (!last && hands_.shows(Complete + "/Next")) {
                hands_.tap(Complete + "/Next");
            } else if (last && m + 1 < plan_.maps.size() && level == 10 &&
                       hands_.shows(Complete + "/NextBase")) {
                // Used only after level 10 with another map to come. A plan of 3 levels a map
                // takes the Menu button instead, and after the final map nothing is tapped at all.
                hands_.tap(Complete + "/NextBase");
                hands_.waitFor([this] { return inMainMenu(); }, LoadWait, "the main menu");
                hands_.wait(0.1f);
            } else if (last) {
                if (m + 1 < plan_.maps.size()) backToMainMenu(Outcome::Won);
            } else {
                throw CampaignStop("the level-complete screen of map " + std::to_string(map) + " level " +
                                   std::to_string(level) + " shows no Next button");
            }
        }
    }
}

} // namespace vornhollow::app
