/*
 * Finds the first usable button beside a shortcut with the given action and clicks it.
 */
#include "ui/widgets/button_shortcut.h"

#include "engine/object/game_object.h"
#include "engine/world/world.h"
#include "ui/widgets/button.h"

namespace engine {

bool ButtonShortcut::press(std::string_view action) {
    World* world = World::current();
    if (!world) return false;
    Button* target = nullptr;
    world->forEach<ButtonShortcut>([&](ButtonShortcut& shortcut) {
        // The walk has no early exit, so later shortcuts are skipped once a target is found.
        if (target || shortcut.action != action) return;
        if (Button* button = shortcut.gameObject()->getComponent<Button>();
            button && button->interactable && button->isActiveAndEnabled())
            target = button;
    });
    // Clicked after the walk, so the bindings never run in the middle of it.
    return target && target->click();
}

void ButtonShortcut::reflect(ClassBuilder<ButtonShortcut>& c) {
    c.field("action", &ButtonShortcut::action);
}

} // namespace engine
