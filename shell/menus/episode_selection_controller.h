#pragma once
// A further screen class with nothing of its own beyond the framework's defaults.

#include "shell/menus/i_menu_controller.h"

namespace Vornhollow {

class EpisodeSelectionController : public IMenuController {
    VH_COMPONENT(EpisodeSelectionController, IMenuController)
};

} // namespace Vornhollow
