/*
 * Runs a button's click and registers the Button and Text classes. A click first tells the world's
 * ButtonClicks service, if there is one, and then invokes the bindings, so the service hears of it
 * before they act.
 */
#include "ui/widgets/button.h"

#include "ui/audio/button_sound.h"

#include "engine/world/engine_classes.h"
#include "ui/widgets/text.h"

namespace engine {

bool Button::click() {
    if (!interactable || !isActiveAndEnabled()) return false;
    if (World* world = World::current())
        if (ButtonClicks* clicks = world->findService<ButtonClicks>()) clicks->clicked(*this);
    onClick.invoke();
    return true;
}

void Button::reflect(ClassBuilder<Button>& c) {
    c.field("onClick", &Button::onClick).field("interactable", &Button::interactable);
}

void registerButtonAndText() {
    registerEngineClasses();
    registerClass<Button>();
    registerClass<Text>();
}

} // namespace engine
