// The navigation display: the terrain picture ahead, the compass rose and the moving map of the
// flight plan around the helicopter near the bottom, and the marks of the terrain scan line.
#include "tools/cockpit/art.h"
#include "tools/cockpit/displays.h"

#include <string>

namespace tools::cockpit {

namespace {

constexpr double HelicopterY = -100;  // the helicopter's place on the display
constexpr double RangeInPixels = 120; // the range ring of the rose, the terrain picture's radius
constexpr int Symbols = 8;            // waypoints the map can show

Json navigation() {
    Json e = element("Navigation", surfaceOf("Navigation"), false);
    Json symbols = Json::array(), legs = Json::array();
    for (int i = 0; i < Symbols; ++i) symbols.push_back(idRef("waypoint" + std::to_string(i)));
    for (int i = 0; i + 1 < Symbols; ++i) legs.push_back(idRef("leg" + std::to_string(i)));
    component(e, behaviour("FlightPlanDisplay", "Navigation",
                           {{"waypointImages", symbols},
                            {"legImages", legs},
                            {"map", idRef("map")},
                            {"rangeInPixels", RangeInPixels},
                            {"lineWidth", 2.5}}));
    // The terrain picture fills the half disc of the range ahead of the helicopter.
    Json terrain =
        image("Terrain", 0, HelicopterY, 2 * RangeInPixels, RangeInPixels, white(), nullptr, pair(0.5, 0));
    component(terrain, {{"type", "TawsRenderTarget"}});
    add(e, std::move(terrain));
    add(e, rawImage("Compass", 0, HelicopterY, 256, 256, surfaceOf("Rose")));
    // The map shows within the range about the helicopter and above the rose's floor: a square
    // window, and in it one turned by 45 degrees (and the map turned back), together an octagon
    // about the outer ring.
    const double windowY = HelicopterY + (RangeInPixels + RoseFloorY) / 2;
    Json square = window("Map window", 0, windowY, 2 * RangeInPixels, RangeInPixels - RoseFloorY);
    Json diamond =
        turned(window("Map corners", 0, HelicopterY - windowY, 2 * RangeInPixels, 2 * RangeInPixels), 45);
    Json upright = turned(widget("Map upright", 0, 0, 1, 1), -45);
    Json map = withId(widget("Map", 0, 0, 1, 1), "map");
    for (int i = 0; i + 1 < Symbols; ++i) {
        Json leg =
            withId(image("Leg " + std::to_string(i), 0, 0, 1, 2.5, white()), "leg" + std::to_string(i));
        leg["active"] = false;
        add(map, std::move(leg));
    }
    for (int i = 0; i < Symbols; ++i) {
        Json symbol = withId(image("Waypoint " + std::to_string(i), 0, 0, 16, 16, white(), WaypointSymbol),
                             "waypoint" + std::to_string(i));
        symbol["active"] = false;
        add(map, std::move(symbol));
    }
    add(upright, std::move(map));
    add(diamond, std::move(upright));
    add(square, std::move(diamond));
    add(e, std::move(square));
    // The rose's heading box once more, over the map, so that a waypoint ahead never hides the
    // heading: the box's 52 × 24 pixels of the rose's surface.
    add(e, rawImage(
               "Heading", 0, HelicopterY + HeadingBoxY, 52, 24, surfaceOf("Rose"),
               Json::array({(128 - 26) / 256.0, (128 + HeadingBoxY - 12) / 256.0, 52 / 256.0, 24 / 256.0})));
    add(e, text("Mode", -96, 114, 60, 18, "TERR", rgba(0.4, 0.85, 0.3), {14}));
    add(e, text("Plan", 96, 114, 60, 18, "PLAN", rgba(1, 0, 1), {14}));
    return e;
}

// Two lines from the helicopter along the bearings the terrain picture paints now.
Json terrainScan() {
    Json e = element("TerrainScan", surfaceOf("TerrainScan"), true);
    component(e, behaviour("TawsScannerBehavior", "TerrainScan",
                           {{"markLeft", idRef("scanLeft")}, {"markRight", idRef("scanRight")}}));
    for (const char* side : {"Left", "Right"})
        add(e, withId(image(std::string("Scan ") + side, 0, HelicopterY, 1.5, RangeInPixels,
                            rgba(0.55, 1, 0.6, 0.7), nullptr, pair(0.5, 0)),
                      std::string("scan") + side));
    return e;
}

} // namespace

Display navigationDisplay() {
    Display d;
    d.elements = {navigation(), terrainScan()};
    Json panel = widget("NavigationDisplay", 0, 0, 256, 256);
    component(panel, {{"type", "Canvas"}});
    add(panel, image("Glass", 0, 0, 256, 256, black()));
    add(panel, rawImage("Map", 0, 0, 256, 256, surfaceOf("Navigation")));
    add(panel, rawImage("Scan", 0, 0, 256, 256, surfaceOf("TerrainScan")));
    d.panel = std::move(panel);
    return d;
}

} // namespace tools::cockpit
