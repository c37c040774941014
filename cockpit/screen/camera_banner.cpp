/*
 * Polls the switcher's selection every frame and compares it with the last one seen. A change puts
 * up the new name and restarts the countdown; otherwise the countdown runs until the banner is
 * hidden.
 */
#include "cockpit/screen/camera_banner.h"

#include "helicopter/cameras/object_switcher.h"
#include "ui/widgets/text.h"

namespace Rotavex::Utilities {

void CameraBanner::start() {
    if (!switcher)
        if (engine::World* world = engine::World::current()) switcher = world->findFirst<ObjectSwitcher>();
    // Taking over the current selection here keeps the first update from treating it as a switch.
    if (const ObjectSwitcher* s = switcher.get()) selection_ = s->selection;
    if (engine::GameObject* b = banner.get()) b->setActive(false);
}

void CameraBanner::update() {
    const ObjectSwitcher* s = switcher.get();
    engine::GameObject* b = banner.get();
    if (!s || !b) return;
    if (s->selection != selection_) {
        selection_ = s->selection;
        // A negative selection becomes a huge index, fails both range tests and leaves the name
        // empty, which hides the banner.
        const auto index = static_cast<size_t>(selection_);
        std::string name;
        // An empty entry in names also hides the banner; the object's name is used only past the
        // end of the list.
        if (index < names.size())
            name = names[index];
        else if (index < s->objects.size() && s->objects[index])
            name = s->objects[index]->name();
        b->setActive(!name.empty());
        if (engine::Text* t = b->getComponentInChildren<engine::Text>()) t->text = name;
        left_ = showFor;
    } else if (left_ > 0) {
        // Unscaled time keeps the countdown independent of the game's time scale.
        left_ -= engine::Time::unscaledDeltaTime();
        if (left_ <= 0) b->setActive(false);
    }
}

void CameraBanner::reflect(engine::ClassBuilder<CameraBanner>& c) {
    c.field("switcher", &CameraBanner::switcher)
        .field("banner", &CameraBanner::banner)
        .field("names", &CameraBanner::names)
        .field("showFor", &CameraBanner::showFor);
}

} // namespace Rotavex::Utilities
