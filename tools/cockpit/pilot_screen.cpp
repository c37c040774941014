#include "tools/cockpit/pilot_screen.h"

namespace tools::cockpit {

namespace {

// A widget held at a corner or an edge of its parent: anchor and pivot both at `at`, placed
// `x`, `y` from there.
Json pinned(Json o, Json at, double x, double y) {
    Json& r = o["components"][0];
    r["anchorMin"] = at;
    r["anchorMax"] = at;
    r["pivot"] = at;
    r["anchoredPosition"] = pair(x, y);
    return o;
}

Json panelColour() {
    return rgba(0.06, 0.07, 0.08, 0.75);
}

Json button(const std::string& name, double x, double y, double w, double h, const std::string& label,
            const std::string& method) {
    Json b = widget(name, x, y, w, h);
    component(b, {{"type", "Image"}, {"color", rgba(0.18, 0.36, 0.58)}});
    component(b,
              {{"type", "Button"},
               {"onClick", Json::array({{{"target", {{"ref", "pilotScreen"}, {"component", "CrashScreen"}}},
                                         {"method", method}}})}});
    add(b, text("Label", 0, 0, w, h, label, white(), {20, "DejaVu Sans", "Bold"}));
    return b;
}

} // namespace

Json pilotScreen() {
    constexpr double Rows = 11, RowHeight = 19; // a line of 16-unit DejaVu Sans
    Json root;
    root["id"] = "pilotScreen";
    root["name"] = "PilotScreen";
    root["components"] = Json::array({
        {{"type", "Canvas"}, {"sortingOrder", 8}},
        {{"type", "HelpLegend"},
         {"legend", idRef("helpPanel")},
         {"keys", {{"ref", "helpKeys"}, {"component", "Text"}}},
         {"meanings", {{"ref", "helpMeanings"}, {"component", "Text"}}},
         {"status", {{"ref", "statusText"}, {"component", "Text"}}}},
        {{"type", "CameraBanner"},
         {"banner", idRef("cameraName")},
         {"names", Json::array({"Chase camera", "Cockpit camera", "Horizon camera"})}},
        {{"type", "CrashScreen"},
         {"panel", idRef("crashPanel")},
         {"cause", {{"ref", "crashCause"}, {"component", "Text"}}},
         {"figures", {{"ref", "crashFigures"}, {"component", "Text"}}}},
    });

    // The status line, top left: the assists and what they hold.
    Json status = pinned(image("Status", 0, 0, 720, 32, panelColour()), pair(0, 1), 10, -10);
    add(status, withId(text("Text", 0, 0, 700, 32, "ASSISTS FULL", white(),
                            {16, "DejaVu Sans", "Bold", "MiddleLeft"}),
                       "statusText"));
    add(root, std::move(status));

    // The legend, top right: keys and what they do, row by row.
    const double width = 450, height = Rows * RowHeight + 46;
    Json help =
        withId(pinned(image("Help", 0, 0, width, height, panelColour()), pair(1, 1), -10, -10), "helpPanel");
    add(help, text("Title", 0, height / 2 - 18, width - 20, 24, "CONTROLS   (H hides)", amber(),
                   {16, "DejaVu Sans", "Bold", "MiddleLeft"}));
    TextStyle column{16, "DejaVu Sans", "Bold", "UpperLeft"};
    const double columnsY = -15, left = -width / 2 + 10;
    // Lines are laid out at the screen's own size, a pixel or so apart from these units: never cut.
    auto overflowing = [](Json t) {
        t["components"][1]["verticalOverflow"] = "Overflow";
        return t;
    };
    add(help,
        withId(overflowing(text("Keys", left + 45, columnsY, 90, Rows * RowHeight, "", amber(), column)),
               "helpKeys"));
    column.style = "Normal";
    add(help, withId(overflowing(text("Meanings", left + 100 + 165, columnsY, 330, Rows * RowHeight, "",
                                      white(), column)),
                     "helpMeanings"));
    add(root, std::move(help));

    // The camera's name, top middle, shown for a moment on a switch.
    Json name = pinned(image("CameraName", 0, 0, 340, 44, panelColour()), pair(0.5, 1), 0, -56);
    add(name, text("Text", 0, 0, 340, 44, "", white(), {26, "DejaVu Sans", "Bold"}));
    add(root, withId(std::move(name), "cameraName"));

    // The crash screen, in the middle.
    Json crash = withId(image("Crash", 0, 40, 720, 300, rgba(0.08, 0.02, 0.02, 0.9)), "crashPanel");
    crash["components"][1]["raycastTarget"] = true; // taps on it stay on it
    add(crash, text("Title", 0, 110, 680, 50, "CRASHED", rgba(1, 0.25, 0.2), {40, "DejaVu Sans", "Bold"}));
    add(crash, withId(text("Cause", 0, 52, 680, 34, "", white(), {24, "DejaVu Sans", "Bold"}), "crashCause"));
    add(crash,
        withId(text("Figures", 0, 8, 680, 28, "", rgba(0.85, 0.85, 0.85), {17, "DejaVu Sans", "Normal"}),
               "crashFigures"));
    add(crash, button("ResetToPad", -175, -80, 320, 64, "Reset to pad   [1]", "ResetToPad"));
    add(crash, button("ResetInAir", 175, -80, 320, 64, "Reset here in the air   [2]", "ResetInAir"));
    add(root, std::move(crash));
    return root;
}

Json zoomable(Json panel, const std::string& panelId) {
    component(panel, {{"type", "Button"},
                      {"onClick", Json::array({{{"target", {{"ref", panelId}, {"component", "DisplayZoom"}}},
                                                {"method", "Toggle"}}})}});
    component(
        panel,
        {{"type", "DisplayZoom"}, {"overlay", idRef("zoomOverlay")}, {"backdrop", idRef("zoomBackdrop")}});
    return withId(std::move(panel), panelId);
}

Json zoomOverlay(const std::string& anyPanelId) {
    Json overlay;
    overlay["id"] = "zoomOverlay";
    overlay["name"] = "EnlargedDisplay";
    // Over the pilot's screen too: an enlarged display is what the pilot asked to see.
    overlay["components"] = Json::array({{{"type", "Canvas"}, {"sortingOrder", 9}}});
    Json backdrop = image("Backdrop", 0, 0, 0, 0, rgba(0, 0, 0, 0.6));
    Json& r = backdrop["components"][0];
    r["anchorMin"] = pair(0, 0);
    r["anchorMax"] = pair(1, 1);
    backdrop["components"][1]["raycastTarget"] = true;
    component(backdrop,
              {{"type", "Button"},
               {"onClick", Json::array({{{"target", {{"ref", anyPanelId}, {"component", "DisplayZoom"}}},
                                         {"method", "ShrinkAll"}}})}});
    add(overlay, withId(std::move(backdrop), "zoomBackdrop"));
    return overlay;
}

} // namespace tools::cockpit
