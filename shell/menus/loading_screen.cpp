/*
 * Disables the screen's sleep timeout when the loading screen starts.
 */
#include "shell/menus/loading_screen.h"

namespace Vornhollow {

void LoadingScreen::start() {
    engine::Screen::sleepTimeout = engine::Screen::NeverSleep;
}

} // namespace Vornhollow
