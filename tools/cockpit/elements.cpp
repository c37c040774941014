#include "tools/cockpit/displays.h"

#include <cmath>

namespace tools::cockpit {

Json element(const std::string& name, const std::string& surface, bool transparent) {
    Json canvas;
    canvas["name"] = name;
    canvas["components"].push_back({{"type", "Canvas"},
                                    {"renderMode", "ScreenSpaceCamera"},
                                    {"worldCamera", idRef(name + "Camera")},
                                    {"referenceResolution", pair(256, 256)}});
    Json camera;
    camera["id"] = name + "Camera";
    camera["name"] = "Camera";
    camera["components"].push_back({{"type", "Camera"},
                                    {"enabled", false},
                                    {"clearFlags", "SolidColor"},
                                    {"backgroundColor", rgba(0, 0, 0, transparent ? 0 : 1)},
                                    {"cullingMask", 0},
                                    {"targetTexture", surface}});
    add(canvas, std::move(camera));
    return canvas;
}

Json behaviour(const std::string& type, const std::string& name, Json fields) {
    Json c{{"type", type}, {"cam", {{"ref", name + "Camera"}, {"component", "Camera"}}}};
    for (auto& [key, value] : fields.items()) c[key] = value;
    return c;
}

Json drum(const std::string& name, const std::string& id, double x, double y, double width, double pitch,
          const std::vector<std::string>& labels) {
    Json window = widget(name, x, y, width, pitch);
    Json strip = withId(widget("Strip", 0, 0, width, pitch), id);
    for (size_t k = 0; k < labels.size(); ++k)
        add(strip, text("Digit" + std::to_string(k), 0, -pitch * static_cast<double>(k), width, pitch,
                        labels[k], white(), {pitch * 0.78, "DejaVu Sans Mono", "Bold"}));
    add(window, std::move(strip));
    return window;
}

Json needle(const std::string& name, const std::string& id, double length, double width, Json colour,
            const std::string& barId) {
    Json spoke = withId(widget(name, 0, 0, 1, 1), id);
    Json bar = image("Bar", 0, length / 2, width, length, std::move(colour));
    add(spoke, barId.empty() ? std::move(bar) : withId(std::move(bar), barId));
    return spoke;
}

Json dialLabel(const std::string& content, double degrees, double radius, TextStyle style, Json colour) {
    const double a = degrees * 3.14159265358979323846 / 180;
    return text("Label " + content, radius * std::sin(a), radius * std::cos(a), 44, style.size * 1.3, content,
                std::move(colour), style);
}

} // namespace tools::cockpit
