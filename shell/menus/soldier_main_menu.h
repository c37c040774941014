#pragma once
// The soldier figure of the main menu: carries the weapon models, indexed by weapon (0 to 4),
// that the weapon shop shows, and the camera that draws them, which the shop turns on while it
// is open (nothing else in the menus needs a 3-D view). Its `trooper`, when set, is a soldier
// standing beside the display who holds whichever weapon the shop shows (each weapon object
// carries the trooper's copy of the gun too), standing easy with it.

#include "animation/skeleton_animator.h"
#include "engine/engine.h"

#include <vector>

namespace Vornhollow {

class SoldierMainMenu : public engine::Behaviour {
    VH_COMPONENT(SoldierMainMenu, engine::Behaviour)
public:
    std::vector<engine::Ref<engine::GameObject>> weapons;
    engine::Ref<engine::GameObject> camera;
    engine::Ref<animation::SkeletonAnimator> trooper;

    static void reflect(engine::ClassBuilder<SoldierMainMenu>& c) {
        c.field("weapons", &SoldierMainMenu::weapons)
            .field("camera", &SoldierMainMenu::camera)
            .field("trooper", &SoldierMainMenu::trooper);
    }

protected:
    void update() override;

private:
    int held_ = -1;
};

} // namespace Vornhollow
