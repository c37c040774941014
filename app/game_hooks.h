#pragma once
// The game's side of a host, the desktop's window or the web page: which sounds are music, the
// sound switch, when the mouse is held for looking.

#include "desktop/host/desktop_host.h"

namespace vornhollow::app {

engine::desktop::HostHooks gameHostHooks();

} // namespace vornhollow::app
