/*
 * Spends a health kit on contact: the tag filters the collider, HEalthManager does the healing,
 * and the HUD popup is raised.
 */
#include "mission/health/health_picker_for_player.h"

#include "mission/health/health_manager.h"
#include "mission/referee/hud_menu_controller.h"
#include "physics/collider.h"
#include "shell/scene_objects.h"

namespace Vornhollow {

void HealthPickerForPlayer::onTriggerEnter(engine::Collider& other) {
    engine::GameObject* kit = other.gameObject();
    // A kit that already reports destroyed is skipped, so a further contact cannot heal twice.
    if (!kit->compareTag("HeathKit") || kit->destroyed()) return;
    engine::World* world = engine::World::current();
    if (HEalthManager* health = world->findFirst<HEalthManager>()) health->IncrementHealth();
    if (const HudMenuController* hud = world->findFirst<HudMenuController>())
        setActive(hud->healthIncrementPopup, true);
    // Runs even when no manager or HUD was found.
    world->destroy(kit);
}

} // namespace Vornhollow
