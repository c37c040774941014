/*
 * Builds the JSON nodes the displays share: a canvas with its own camera, the component that
 * drives it, and the drums, needles and labels of a dial. `element` and `behaviour` meet only
 * through the camera's id, so both must be given the same name. `drum` and `needle` put the
 * caller's id on the part that moves, not on the window or bar around it.
 */
#include "tools/cockpit/displays.h"

#include "render/painter.h"
#include "render/render_texture.h"

#include <cmath>
#include <numbers>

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
    // The fields are copied last, so one called `type` or `cam` would replace the value set above.
    for (auto& [key, value] : fields.items()) c[key] = value;
    return c;
}

double drumLineSpacing(int fontSize, double pitch) {
    engine::RenderTexture scratch(1, 1);
    engine::Painter2D painter(scratch);
    engine::TextStyle style;
    style.family = DigitFont;
    style.size = static_cast<float>(fontSize);
    style.bold = true;
    return pitch / painter.measureText("0", style).y;
}

Json drum(const std::string& name, const std::string& id, double x, double y, double width, double pitch,
          const std::vector<std::string>& labels) {
    // One text of a line a label, its lines exactly `pitch` apart: the first line's box is
    // centred in the window, as a label of its own there would be. The window clips the strip,
    // so it shows one label at rest and the two it rolls between in part.
    const int fontSize = static_cast<int>(pitch * 0.78);
    std::string lines;
    for (const std::string& label : labels) lines += (lines.empty() ? "" : "\n") + label;
    const double height = pitch * static_cast<double>(labels.size());
    Json window = widget(name, x, y, width, drumWindowHeight(pitch));
    component(window, {{"type", "RectMask2D"}});
    Json strip = withId(widget("Strip", 0, 0, width, pitch), id);
    // Eleven labels at a pitch of 28 make a box 308 high. Moved down by 140, its top is at 14, so
    // the first line spans 14 to -14 about the window's centre.
    Json digits = text("Digits", 0, -(height - pitch) / 2, width, height, lines, white(),
                       {static_cast<double>(fontSize), DigitFont, "Bold", "UpperCenter"});
    // An error in the spacing adds up line by line, so the factor is scaled up before rounding to
    // keep finer decimals.
    digits["components"][1]["lineSpacing"] = rounded(drumLineSpacing(fontSize, pitch) * 1e6) / 1e6;
    digits["components"][1]["verticalOverflow"] = "Overflow";
    add(strip, std::move(digits));
    add(window, std::move(strip));
    return window;
}

Json needle(const std::string& name, const std::string& id, double length, double width, Json colour,
            const std::string& barId) {
    Json spoke = withId(widget(name, 0, 0, 1, 1), id);
    // Centred at half its length, the bar starts at the spoke's centre, the point it turns about.
    Json bar = image("Bar", 0, length / 2, width, length, std::move(colour));
    add(spoke, barId.empty() ? std::move(bar) : withId(std::move(bar), barId));
    return spoke;
}

Json dialLabel(const std::string& content, double degrees, double radius, TextStyle style, Json colour) {
    // Sine gives x and cosine y because the angle runs clockwise from the top: 90 lands at
    // (radius, 0). Negative angles and those past 360 need no wrapping.
    const double a = degrees * std::numbers::pi / 180;
    return text("Label " + content, radius * std::sin(a), radius * std::cos(a), 44, style.size * 1.3, content,
                std::move(colour), style);
}

} // namespace tools::cockpit
