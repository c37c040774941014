// Writes the cockpit into a scenes folder: the prefab the "Helicopter" scene places (its display
// elements, the round robin that draws them and the panels that show them), its pictures, and
// the pilot's screen over it.
//     cockpit_scene DIR           writes DIR/prefabs/Cockpit.json, DIR/prefabs/PilotScreen.json and
//                                 DIR/pictures/cockpit/*.png
//     cockpit_scene --check DIR   exits 1, naming the file, when one differs from what it would write
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "render/texture.h"
#include "tools/cockpit/art.h"
#include "tools/cockpit/displays.h"
#include "tools/cockpit/pilot_screen.h"

#include <cstdio>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;
using namespace tools::cockpit;

namespace {

constexpr const char* CockpitFile = "prefabs/Cockpit.json";
constexpr const char* PilotScreenFile = "prefabs/PilotScreen.json";

// A panel on the screen: its bottom centre `x` units right of the screen's bottom centre, shown
// `height` units tall.
Json onScreen(Json panel, double x, double height, double panelHeight) {
    Json& layout = panel["components"][0];
    Json placed{{"type", "RectTransform"},          {"anchorMin", pair(0.5, 0)},
                {"anchorMax", pair(0.5, 0)},        {"pivot", pair(0.5, 0)},
                {"sizeDelta", layout["sizeDelta"]}, {"anchoredPosition", pair(x, 12)}};
    layout = std::move(placed);
    const double s = rounded(height / panelHeight);
    panel["scale"] = Json::array({s, s, 1});
    return panel;
}

Json prefab() {
    const Display displays[3] = {primaryFlightDisplay(), dialPage(), navigationDisplay()};
    Json elements;
    elements["name"] = "Elements";
    for (const Display& d : displays)
        for (const Json& e : d.elements) add(elements, e);

    // The three panels side by side at the bottom of the screen, 180 units tall, on a dark strip.
    Json screen;
    screen["name"] = "Displays";
    screen["components"].push_back({{"type", "Canvas"}, {"sortingOrder", 5}});
    Json strip = image("Panel", 0, 0, 652, 204, rgba(0.1, 0.11, 0.12, 0.92), nullptr, pair(0.5, 0));
    strip["components"][0]["anchorMin"] = pair(0.5, 0);
    strip["components"][0]["anchorMax"] = pair(0.5, 0);
    add(screen, std::move(strip));
    add(screen, zoomable(onScreen(displays[0].panel, -242, 180, 320), "pfdPanel"));
    add(screen, zoomable(onScreen(displays[1].panel, -17, 180, 512), "dialPanel"));
    add(screen, zoomable(onScreen(displays[2].panel, 232, 180, 256), "navigationPanel"));

    Json root;
    root["name"] = "Cockpit";
    root["components"].push_back({{"type", "MfdRendererController"}, {"refreshRateTarget", 20}});
    add(root, std::move(elements));
    add(root, std::move(screen));
    add(root, zoomOverlay("pfdPanel"));
    return root;
}

// One line an object's own keys and one line a component, children indented below their parent:
// the file reads as the hierarchy it builds.
void writeObject(const Json& o, int depth, std::string& out) {
    const std::string pad(static_cast<size_t>(depth) * 2, ' ');
    out += pad + "{";
    bool first = true;
    for (const auto& [key, value] : o.items()) {
        if (key == "components" || key == "children") continue;
        out += (first ? "" : ", ") + Json(key).dump() + ": " + value.dump();
        first = false;
    }
    if (o.contains("components")) {
        out += std::string(first ? "" : ", ") + "\"components\": [";
        for (size_t i = 0; i < o["components"].size(); ++i)
            out += (i ? ",\n" : "\n") + pad + "    " + o["components"][i].dump();
        out += "]";
        first = false;
    }
    if (o.contains("children")) {
        out += std::string(first ? "" : ", ") + "\"children\": [\n";
        for (size_t i = 0; i < o["children"].size(); ++i) {
            if (i) out += ",\n";
            writeObject(o["children"][i], depth + 2, out);
        }
        out += "]";
    }
    out += "}";
}

std::string prefabText(const Json& root) {
    std::string out;
    writeObject(root, 0, out);
    return out + "\n";
}

// The files the generator writes, by their place in the scenes folder.
struct PrefabFile {
    const char* file;
    Json (*root)();
};
constexpr PrefabFile Prefabs[] = {{CockpitFile, prefab}, {PilotScreenFile, pilotScreen}};

// The committed file, or nothing when it is missing or cannot be read (then it is stale).
std::string readFile(const fs::path& path) {
    return engine::readFile(path).value_or(std::string());
}

engine::Texture2D texture(const Picture& p) {
    engine::Texture2D t(p.size, p.size);
    for (int row = 0; row < p.size; ++row)
        for (int column = 0; column < p.size; ++column)
            t.SetPixel32(
                column, p.size - 1 - row,
                engine::Color32{p.grey, p.grey, p.grey, p.alpha[static_cast<size_t>(row * p.size + column)]});
    return t;
}

bool samePicture(const fs::path& path, const Picture& p) {
    if (!fs::exists(path)) return false;
    const auto file = engine::Texture2D::loadPng(path);
    if (!file || file->width() != p.size || file->height() != p.size) return false;
    for (int row = 0; row < p.size; ++row)
        for (int column = 0; column < p.size; ++column) {
            const engine::Color32 c = file->GetPixel32(column, p.size - 1 - row);
            const uint8_t a = p.alpha[static_cast<size_t>(row * p.size + column)];
            if (c.a != a || (a > 0 && (c.r != p.grey || c.g != p.grey || c.b != p.grey))) return false;
        }
    return true;
}

int check(const fs::path& dir) {
    int failures = 0;
    auto stale = [&](const fs::path& file) {
        std::fprintf(stderr, "%s differs from what tools/cockpit_scene writes: run it again\n", file.c_str());
        ++failures;
    };
    for (const PrefabFile& p : Prefabs)
        if (readFile(dir / p.file) != prefabText(p.root())) stale(dir / p.file);
    for (const Picture& p : pictures())
        if (!samePicture(dir / p.file, p)) stale(dir / p.file);
    return failures ? 1 : 0;
}

int write(const fs::path& dir) {
    std::error_code error;
    fs::create_directories(dir / "prefabs", error);
    fs::create_directories(dir / "pictures" / "cockpit", error);
    for (const PrefabFile& p : Prefabs)
        if (std::string e = engine::writeFileAtomically(dir / p.file, prefabText(p.root())); !e.empty()) {
            std::fprintf(stderr, "cockpit_scene: cannot write %s: %s\n", (dir / p.file).c_str(), e.c_str());
            return 1;
        }
    for (const Picture& p : pictures())
        if (!texture(p).writePng(dir / p.file)) {
            std::fprintf(stderr, "cockpit_scene: cannot write %s\n", (dir / p.file).c_str());
            return 1;
        }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    engine::Log::setConsole(false);
    if (argc == 2 && std::string(argv[1]) != "--check") return write(argv[1]);
    if (argc == 3 && std::string(argv[1]) == "--check") return check(argv[2]);
    std::fprintf(stderr, "usage: cockpit_scene DIR | cockpit_scene --check DIR\n");
    return 2;
}
