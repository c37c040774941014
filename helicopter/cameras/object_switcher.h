#pragma once
// Lets a key cycle which one of a set of objects is active (the chase and look-along cameras,
// for instance). With a single object the key toggles it.

#include "engine/engine.h"
#include "input/key_code.h"

namespace Rotavex::Utilities {

class ObjectSwitcher : public engine::Behaviour {
    VH_COMPONENT(ObjectSwitcher, engine::Behaviour)
public:
    std::string comment; // a note for the scene author
    std::vector<engine::Ref<engine::GameObject>> objects;
    int selectionAtLoad = 0;
    int selection = 0;
    engine::KeyCode switchKey = engine::KeyCode::C;

    // Makes `sel` the selection: that entry active, every other one inactive.
    void selectObject(int sel);

    static void reflect(engine::ClassBuilder<ObjectSwitcher>& c);

protected:
    void start() override;
    void update() override;
};

} // namespace Rotavex::Utilities
