#pragma once
// The screen shown while a scene loads. The back key is ignored while it shows.

#include "shell/menus/i_menu_controller.h"

namespace Vornhollow {

class LoadingScreen : public IMenuController {
    VH_COMPONENT(LoadingScreen, IMenuController)
protected:
    void start() override;
    void update() override {}
};

} // namespace Vornhollow
