/*
 * Waits for the frozen game to run again, then carries out one revival per enabling of the
 * component. Enabling arms watching_, update() polls the time scale each frame, and revive() tells
 * the event bus, the player and the referee before it changes screens.
 */
#include "mission/screens/free_time_revive.h"

#include "fpskit/player/player_vitals.h"
#include "mission/referee/game_master.h"
#include "shell/levels/game_manager.h"
#include "shell/scene_objects.h"

namespace Vornhollow {

void FreeTimeRevive::update() {
    // The popup froze the game when it opened; only its video's reward lets it run again.
    if (!watching_ || engine::Time::timeScale() <= 0) return;
    // While neither reference resolves, watching_ stays set and the lookup is tried again next
    // frame.
    FreeTimeController* freeTime = popup ? popup.get() : getComponent<FreeTimeController>();
    if (!freeTime) return;
    watching_ = false;
    revive(*freeTime);
}

void FreeTimeRevive::revive(FreeTimeController& freeTime) {
    engine::World* world = engine::World::current();
    if (GameManager* events = GameManager::Instance()) events->LevelRevive();
    if (fpskit::PlayerVitals* player = fpskit::PlayerVitals::find()) player->Revive(reviveHitPoints);
    if (GameMaster* referee = world->findFirst<GameMaster>()) {
        referee->abFail = 0;
        setActive(referee->minimap, true);
    }
    HudMenuController* screen = hud.get();
    // Without a HUD the player is still revived; only the change of screens is skipped.
    if (!screen) return;
    screen->LevelFailed = freeTime.levelfailController;
    freeTime.SwitchNextMenu(screen);
}

void FreeTimeRevive::reflect(engine::ClassBuilder<FreeTimeRevive>& c) {
    c.field("popup", &FreeTimeRevive::popup)
        .field("hud", &FreeTimeRevive::hud)
        .field("reviveHitPoints", &FreeTimeRevive::reviveHitPoints);
}

} // namespace Vornhollow
