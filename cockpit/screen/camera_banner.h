#pragma once
// Names the camera the switcher has just made active, for a while, so that a pilot pressing C
// knows what the view is. Nothing is shown at load: only on a switch.

#include "engine/engine.h"

#include <string>
#include <vector>

namespace Rotavex::Utilities {

class ObjectSwitcher;

class CameraBanner : public engine::Behaviour {
    VH_COMPONENT(CameraBanner, engine::Behaviour)
public:
    engine::Ref<ObjectSwitcher> switcher;   // scene, or the first in the scene
    engine::Ref<engine::GameObject> banner; // shown while a name is up; its first Text says it
    std::vector<std::string> names;         // by the switcher's index; the object's name beyond them
    float showFor = 2.5f;                   // seconds of real time

    static void reflect(engine::ClassBuilder<CameraBanner>& c);

protected:
    void start() override;
    void update() override;

private:
    int selection_ = 0;
    float left_ = 0; // seconds the name stays up
};

} // namespace Rotavex::Utilities
