#pragma once
// The exit question: Yes quits; the back key returns to the previous screen.

#include "shell/menus/i_menu_controller.h"

namespace Vornhollow {

class ExitMenuController : public IMenuController {
    VH_COMPONENT(ExitMenuController, IMenuController)
public:
    void YesButton() { engine::Application::Quit(); }

    static void reflect(engine::ClassBuilder<ExitMenuController>& c) {
        c.method("YesButton", &ExitMenuController::YesButton);
    }
};

} // namespace Vornhollow
