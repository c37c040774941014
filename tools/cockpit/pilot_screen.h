#pragma once
// The pilot's screen over the helicopter scene: the status line and the legend of the controls
// (HelpLegend), the camera's name as it switches (CameraBanner) and the crash screen
// (CrashScreen). A prefab of its own, prefabs/PilotScreen.json, which the scene places.

#include "tools/cockpit/widgets.h"

namespace tools::cockpit {

Json pilotScreen();

// What the cockpit's displays need to be enlarged by a tap: each panel gets a Button and a
// DisplayZoom (its id `panelId`), and `overlay` is the canvas drawn over them, holding the
// backdrop (its id "zoomBackdrop") whose tap puts the display back.
Json zoomable(Json panel, const std::string& panelId);
Json zoomOverlay(const std::string& anyPanelId);

} // namespace tools::cockpit
