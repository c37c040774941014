#pragma once
// A menu screen class of the game scenes with no behaviour of its own beyond the framework's
// (the back key goes back).

#include "shell/menus/i_menu_controller.h"

namespace Vornhollow {

class LevelCompleteController : public IMenuController {
    VH_COMPONENT(LevelCompleteController, IMenuController)
};

} // namespace Vornhollow
