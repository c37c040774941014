/*
 * Keeps one entry of a list active by index: start applies the load-time selection, and a key
 * press steps onward through selectObject, which sets the state of the whole list.
 */
#include "helicopter/cameras/object_switcher.h"

#include "input/input.h"

namespace Rotavex::Utilities {

void ObjectSwitcher::selectObject(int sel) {
    selection = sel;
    // An empty reference is skipped but keeps its index, so selecting it leaves the other entries
    // inactive.
    for (size_t i = 0; i < objects.size(); ++i)
        if (engine::GameObject* o = objects[i].get()) o->setActive(static_cast<int>(i) == selection);
}

void ObjectSwitcher::start() {
    const int count = static_cast<int>(objects.size());
    // When the index is too large, the objects keep the active states they already had.
    if (selectionAtLoad < count)
        selectObject(selectionAtLoad);
    else if (count > 0)
        engine::Log::error("selection at load is out of bounds");
}

void ObjectSwitcher::update() {
    if (!engine::Input::GetKeyDown(switchKey)) return;
    const int count = static_cast<int>(objects.size());
    if (count >= 2) {
        // Wraps after the last entry: three objects give 0, 1, 2, 0.
        selectObject(selection + 1 >= count ? 0 : selection + 1);
    } else if (count == 1) {
        if (engine::GameObject* o = objects[0].get()) o->setActive(!o->activeInHierarchy());
    }
}

void ObjectSwitcher::reflect(engine::ClassBuilder<ObjectSwitcher>& c) {
    c.field("comment", &ObjectSwitcher::comment)
        .field("objects", &ObjectSwitcher::objects)
        .field("selectionAtLoad", &ObjectSwitcher::selectionAtLoad)
        .field("selection", &ObjectSwitcher::selection)
        .enumField("switchKey", &ObjectSwitcher::switchKey, engine::keyCodeNames());
    c.method("selectObject", &ObjectSwitcher::selectObject);
}

} // namespace Rotavex::Utilities
