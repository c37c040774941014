#pragma once
// The touch HUD's layout screen, of ours, opened from the settings screen: look-alikes of the
// HUD's controls to drag and size (platform/ui's HudLayoutEditor). The back key goes back.

#include "shell/menus/i_menu_controller.h"

namespace Vornhollow {

class HudLayoutMenuController : public IMenuController {
    VH_COMPONENT(HudLayoutMenuController, IMenuController)
public:
    static void reflect(engine::ClassBuilder<HudLayoutMenuController>&) {}
};

} // namespace Vornhollow
