#pragma once
// The soldier figure of the main menu: carries the weapon models, indexed by weapon (0 to 4),
// that the weapon shop shows, and the camera that draws them, which the shop turns on while it
// is open (nothing else in the menus needs a 3-D view).

#include "engine/engine.h"

#include <vector>

namespace Vornhollow {

class SoldierMainMenu : public engine::Behaviour {
    VH_COMPONENT(SoldierMainMenu, engine::Behaviour)
public:
    std::vector<engine::Ref<engine::GameObject>> weapons;
    engine::Ref<engine::GameObject> camera;

    static void reflect(engine::ClassBuilder<SoldierMainMenu>& c) {
        c.field("weapons", &SoldierMainMenu::weapons).field("camera", &SoldierMainMenu::camera);
    }
};

} // namespace Vornhollow
