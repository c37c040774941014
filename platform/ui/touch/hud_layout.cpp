/*
 * Places HUD controls from text placements in the settings store. The scene's places and sizes are
 * recorded once in awake, and apply() works each control out from that record and its stored
 * placement, on enabling and whenever the store's version changes. Callers that store a placement
 * can call apply() themselves to see it at once.
 */
#include "ui/touch/hud_layout.h"

#include "engine/core/portable/float_chars.h"
#include "engine/core/settings_store.h"
#include "engine/object/game_object.h"
#include "ui/layout/rect_transform.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
std::string keyOf(const std::string& name) {
    return std::string(HudLayout::SettingPrefix) + name;
}

std::string number(float v) {
    char text[32];
    return std::string(text, toChars(text, text + sizeof text, v).ptr);
}
} // namespace

std::optional<HudPlacement> HudPlacement::parse(std::string_view text) {
    float v[3];
    const char* p = text.data();
    const char* end = text.data() + text.size();
    // Takes exactly three finite numbers: "10 -20 1.5" is read, while "10 -20" or trailing text
    // refuses the whole placement. Numbers out of range are clamped instead, so a scale of 3
    // becomes 1.8.
    for (float& x : v) {
        while (p < end && *p == ' ') ++p;
        const auto r = fromChars(p, end, x);
        if (r.ec != std::errc() || !std::isfinite(x)) return std::nullopt;
        p = r.ptr;
    }
    while (p < end && *p == ' ') ++p;
    if (p != end) return std::nullopt;
    return HudPlacement{{std::clamp(v[0], -HudLayout::MaxOffset, HudLayout::MaxOffset),
                         std::clamp(v[1], -HudLayout::MaxOffset, HudLayout::MaxOffset)},
                        std::clamp(v[2], HudLayout::MinScale, HudLayout::MaxScale)};
}

std::string HudPlacement::text() const {
    return number(offset.x) + " " + number(offset.y) + " " + number(scale);
}

HudPlacement HudLayout::stored(const std::string& name) {
    const std::string key = keyOf(name);
    if (!SettingsStore::HasKey(key)) return {};
    // Text that does not parse counts as no placement: offset 0 and scale 1.
    return HudPlacement::parse(SettingsStore::GetString(key)).value_or(HudPlacement{});
}

void HudLayout::store(const std::string& name, const HudPlacement& placement) {
    SettingsStore::SetString(keyOf(name), placement.text());
}

void HudLayout::forget(const std::string& name) {
    SettingsStore::DeleteKey(keyOf(name));
}

void HudLayout::awake() {
    homes_.clear();
    // Must run before apply() first moves anything, or a moved place would be taken for the
    // scene's. An empty reference still gets an entry, so homes_ and controls share their indices.
    for (const Ref<RectTransform>& c : controls)
        homes_.push_back(c ? Home{c->anchoredPosition(), c->sizeDelta()} : Home{});
}

void HudLayout::apply() {
    seen_ = SettingsStore::version();
    for (size_t i = 0; i < controls.size() && i < homes_.size(); ++i) {
        RectTransform* c = controls[i].get();
        if (!c) continue;
        const HudPlacement p = stored(c->gameObject()->name());
        // Counted from the home and not from the present place, so applying twice changes nothing:
        // home x 100 with offset 30 is 130 each time, and a size of 80 at scale 1.5 is 120.
        c->setAnchoredPosition(homes_[i].position + p.offset);
        c->setSizeDelta(homes_[i].size * p.scale);
    }
}

void HudLayout::update() {
    if (SettingsStore::version() != seen_) apply();
}

void HudLayout::reflect(ClassBuilder<HudLayout>& c) {
    c.field("controls", &HudLayout::controls);
}

} // namespace engine
