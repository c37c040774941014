#pragma once
// The mission referee. Once per frame it judges the mission from what the shooter kit holds:
// won when the roster of live enemies is empty while the player's health is above 0, lost when
// enemies remain and the health has fallen below 2. Each outcome is handled once (its latch);
// the latches are independent, so a loss followed by the last enemy's death while the health
// is still above 0 raises the win too. A win records the unlocks and saves; either outcome
// hides the minimap and tells the HUD.
//
// The object carries the tag "GameMaster": the pause screen finds the referee through it.

#include "engine/engine.h"
#include "fpskit/enemies/enemy_roster.h"
#include "fpskit/player/readouts.h"

namespace Vornhollow {

class HudMenuController;

class GameMaster : public engine::Behaviour {
    VH_COMPONENT(GameMaster, engine::Behaviour)
public:
    engine::Ref<fpskit::EnemyRoster> npcRegistry;
    engine::Ref<fpskit::HealthReadout> healthText;
    engine::Ref<HudMenuController> hudMenu;
    engine::Ref<engine::GameObject> completeController; // scene reference, not used here
    engine::Ref<engine::GameObject> failController;     // scene reference, not used here
    int abComplete = 0;                                 // win latch
    int abFail = 0;                                     // loss latch
    engine::Ref<engine::GameObject> minimap;
    // Kills in the current mission: set to 0 when a referee starts, raised by the kit's
    // "enemy died" hook (bound by registerMissionClasses), read by the HUD.
    static inline int enemiesKilled = 0;
    int totalEnemies = 0;                      // enemies present when the referee started
    engine::Ref<engine::GameObject> healthKit; // scene reference, not used here

    static void reflect(engine::ClassBuilder<GameMaster>& c);

    // The HUD to tell of the level's end: the first active one, else the one known from the
    // start (hidden while a switch to the pause screen is under way, when the level-event bus
    // does not reach it). Its handlers only schedule the screen, once.
    HudMenuController* hud();

protected:
    void start() override;
    void update() override;

private:
    void win();
    void lose();
};

} // namespace Vornhollow
