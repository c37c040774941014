#pragma once
// Scene-file objects for the cockpit's widgets, written as the scene format wants them: a
// RectTransform (centred anchors, so the anchored position is the local position), then the
// widget's own components.

#include <nlohmann/json.hpp>

#include <cmath>
#include <string>

namespace tools::cockpit {

using Json = nlohmann::ordered_json;

inline double rounded(double v) {
    const double r = std::round(v * 1000) / 1000;
    return r == 0 ? 0.0 : r; // no "-0.0" in the file
}
inline Json pair(double a, double b) {
    return Json::array({rounded(a), rounded(b)});
}
inline Json rgba(double r, double g, double b, double a = 1) {
    return Json::array({r, g, b, a});
}
inline Json idRef(const std::string& id) {
    return Json{{"ref", id}};
}

inline Json& add(Json& parent, Json child) {
    parent["children"].push_back(std::move(child));
    return parent["children"].back();
}
inline Json& component(Json& object, Json c) {
    object["components"].push_back(std::move(c));
    return object;
}

// An empty widget: a rectangle of w × h centred on (x, y) of its parent (or on its pivot).
inline Json widget(const std::string& name, double x, double y, double w, double h, Json pivot = nullptr) {
    Json o;
    o["name"] = name;
    Json r{{"type", "RectTransform"}, {"sizeDelta", pair(w, h)}};
    if (!pivot.is_null()) r["pivot"] = std::move(pivot);
    r["anchoredPosition"] = pair(x, y);
    o["components"].push_back(std::move(r));
    return o;
}
// A widget turned by z degrees (counter-clockwise) about its pivot.
inline Json turned(Json o, double z) {
    if (rounded(z) != 0) o["rotation"] = Json::array({0, 0, rounded(z)});
    return o;
}
inline Json withId(Json o, const std::string& id) {
    Json out;
    out["id"] = id;
    for (auto& [key, value] : o.items()) out[key] = value;
    return out;
}

inline Json image(const std::string& name, double x, double y, double w, double h, Json colour,
                  const char* sprite = nullptr, Json pivot = nullptr) {
    Json o = widget(name, x, y, w, h, std::move(pivot));
    Json c{{"type", "Image"}};
    if (sprite) c["sprite"] = sprite;
    c["color"] = std::move(colour);
    c["raycastTarget"] = false;
    return component(o, std::move(c));
}

// The face of every number the displays show: its zero is plain (the mono face's dotted zero
// reads as an 8 on a display shown small) and its digits are all one width, so a readout does
// not shift as it changes.
inline constexpr const char* DigitFont = "DejaVu Sans Condensed";

struct TextStyle {
    double size = 18;
    const char* font = "DejaVu Sans Condensed";
    const char* style = "Bold";
    const char* alignment = "MiddleCenter";
};

inline Json text(const std::string& name, double x, double y, double w, double h, const std::string& content,
                 Json colour, TextStyle s = {}) {
    Json o = widget(name, x, y, w, h);
    return component(o, {{"type", "Text"},
                         {"text", content},
                         {"color", std::move(colour)},
                         {"font", s.font},
                         {"fontSize", static_cast<int>(s.size)},
                         {"fontStyle", s.style},
                         {"alignment", s.alignment},
                         {"horizontalOverflow", "Overflow"}});
}

inline Json rawImage(const std::string& name, double x, double y, double w, double h,
                     const std::string& surface, Json uvRect = nullptr) {
    Json o = widget(name, x, y, w, h);
    Json c{{"type", "RawImage"}, {"renderTexture", surface}};
    if (!uvRect.is_null()) c["uvRect"] = std::move(uvRect);
    return component(o, std::move(c));
}

// A window: an empty widget that clips everything under it to its rectangle, turned with it.
inline Json window(const std::string& name, double x, double y, double w, double h) {
    Json o = widget(name, x, y, w, h);
    return component(o, {{"type", "RectMask2D"}});
}

// A thin outlined box: four bars inside the rectangle.
inline Json frame(const std::string& name, double x, double y, double w, double h, double thickness,
                  Json colour) {
    Json o = widget(name, x, y, w, h);
    add(o, image("Top", 0, (h - thickness) / 2, w, thickness, colour));
    add(o, image("Bottom", 0, -(h - thickness) / 2, w, thickness, colour));
    add(o, image("Left", -(w - thickness) / 2, 0, thickness, h, colour));
    add(o, image("Right", (w - thickness) / 2, 0, thickness, h, colour));
    return o;
}

// A filled box with a border: the border's colour and the inside black, two rectangles (fewer
// widgets draw faster than the four bars of a frame).
inline Json box(const std::string& name, double x, double y, double w, double h, double thickness,
                Json border) {
    Json o = widget(name, x, y, w, h);
    add(o, image("Border", 0, 0, w, h, std::move(border)));
    add(o, image("Inside", 0, 0, w - 2 * thickness, h - 2 * thickness, rgba(0, 0, 0)));
    return o;
}

// Colours of the displays.
inline Json white() {
    return rgba(1, 1, 1);
}
inline Json grey() {
    return rgba(0.62, 0.65, 0.68);
}
inline Json black() {
    return rgba(0, 0, 0);
}
inline Json cyan() {
    return rgba(0.2, 0.85, 0.95);
}
inline Json amber() {
    return rgba(1, 0.72, 0.1);
}

} // namespace tools::cockpit
