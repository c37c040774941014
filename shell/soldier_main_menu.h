#pragma once
// The soldier figure of the main menu: carries the weapon models, indexed by weapon (0 to 4),
// that the weapon shop shows.

#include "engine/engine.h"

#include <vector>

namespace Vornhollow {

class SoldierMainMenu : public engine::Behaviour {
    VH_COMPONENT(SoldierMainMenu, engine::Behaviour)
public:
    std::vector<engine::Ref<engine::GameObject>> weapons;

    static void reflect(engine::ClassBuilder<SoldierMainMenu>& c) {
        c.field("weapons", &SoldierMainMenu::weapons);
    }
};

} // namespace Vornhollow
