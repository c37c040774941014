#include "shell/menus/soldier_main_menu.h"

namespace Vornhollow {

// The trooper's stance follows the shown weapon: "hold_N" for weapon N.
void SoldierMainMenu::update() {
    animation::SkeletonAnimator* animator = trooper.get();
    if (!animator || !animator->player()) return;
    for (size_t i = 0; i < weapons.size(); ++i) {
        engine::GameObject* w = weapons[i].get();
        if (!w || !w->activeInHierarchy() || static_cast<int>(i) == held_) continue;
        const bool first = held_ < 0;
        held_ = static_cast<int>(i);
        if (const animation::Clip* clip = animator->findClip("hold_" + std::to_string(i)))
            animator->player()->play(0, *clip, first ? 0 : 0.3f);
    }
}

} // namespace Vornhollow
