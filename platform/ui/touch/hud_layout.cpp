#include "ui/touch/hud_layout.h"

#include "engine/core/portable/float_chars.h"
#include "engine/core/settings_store.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "input/input.h"
#include "ui/layout/hit_test.h"
#include "ui/layout/rect_transform.h"
#include "ui/layout/screen_point.h"
#include "ui/settings/slider.h"
#include "ui/widgets/text.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float kMaxOffset = 2000; // canvas units: a control dragged far off still comes back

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
    for (float& x : v) {
        while (p < end && *p == ' ') ++p;
        const auto r = fromChars(p, end, x);
        if (r.ec != std::errc() || !std::isfinite(x)) return std::nullopt;
        p = r.ptr;
    }
    while (p < end && *p == ' ') ++p;
    if (p != end) return std::nullopt;
    return HudPlacement{
        {std::clamp(v[0], -kMaxOffset, kMaxOffset), std::clamp(v[1], -kMaxOffset, kMaxOffset)},
        std::clamp(v[2], HudLayout::MinScale, HudLayout::MaxScale)};
}

std::string HudPlacement::text() const {
    return number(offset.x) + " " + number(offset.y) + " " + number(scale);
}

HudPlacement HudLayout::stored(const std::string& name) {
    const std::string key = keyOf(name);
    if (!SettingsStore::HasKey(key)) return {};
    return HudPlacement::parse(SettingsStore::GetString(key)).value_or(HudPlacement{});
}

void HudLayout::store(const std::string& name, const HudPlacement& placement) {
    SettingsStore::SetString(keyOf(name), placement.text());
}

void HudLayout::awake() {
    homes_.clear();
    for (const Ref<RectTransform>& c : controls)
        homes_.push_back(c ? Home{c->anchoredPosition(), c->sizeDelta()} : Home{});
}

void HudLayout::apply() {
    seen_ = SettingsStore::version();
    for (size_t i = 0; i < controls.size() && i < homes_.size(); ++i) {
        RectTransform* c = controls[i].get();
        if (!c) continue;
        const HudPlacement p = stored(c->gameObject()->name());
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

HudLayout* HudLayoutEditor::layout() const {
    return gameObject()->getComponent<HudLayout>();
}

void HudLayoutEditor::onEnable() {
    if (HudLayout* l = layout()) l->apply();
    choose(chosen_ < 0 ? 0 : chosen_);
}

void HudLayoutEditor::choose(int index) {
    HudLayout* l = layout();
    if (!l || index < 0 || index >= static_cast<int>(l->controls.size()) || !l->controls[index]) return;
    chosen_ = index;
    RectTransform& control = *l->controls[index];
    if (Slider* s = sizeSlider.get())
        s->setValue(HudLayout::stored(control.gameObject()->name()).scale, false);
    if (Text* t = chosenText.get()) {
        const Text* label =
            control.gameObject()->getComponentInChildren<Text>(true); // its children wake after it
        t->text = label && !label->text.empty() ? label->text : control.gameObject()->name();
    }
    showFrame();
}

// The frame stays where it is in the screen and takes the chosen control's rectangle, a little
// larger, in its own parent's space.
void HudLayoutEditor::showFrame() {
    HudLayout* l = layout();
    RectTransform* f = frame.get();
    if (!l || !f || chosen_ < 0 || !l->controls[chosen_]) return;
    const Transform* parent = f->gameObject()->transform().parent();
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    for (const Vector3& corner : l->controls[chosen_]->worldCorners()) {
        const Vector3 p = parent ? parent->InverseTransformPoint(corner) : corner;
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    const Rect area = parent && parent->gameObject()->getComponent<RectTransform>()
                          ? RectTransform::of(*parent->gameObject()).rect()
                          : Rect{0, 0, 0, 0};
    f->setAnchorMin({0.5f, 0.5f});
    f->setAnchorMax({0.5f, 0.5f});
    f->setSizeDelta({maxX - minX + 12, maxY - minY + 12});
    f->setAnchoredPosition({(minX + maxX) * 0.5f - area.center().x, (minY + maxY) * 0.5f - area.center().y});
}

void HudLayoutEditor::update() {
    HudLayout* l = layout();
    if (!l) return;
    showFrame();
    const Vector2 at = canvasPointFromScreen(Input::pointerPosition());
    if (!dragging_) {
        if (!Input::GetPointerDown() || Input::pointerClaimed()) return;
        for (size_t i = 0; i < l->controls.size(); ++i) {
            RectTransform* c = l->controls[i].get();
            if (!c || !tapLandsOn(*c->gameObject(), at)) continue;
            choose(static_cast<int>(i));
            dragging_ = true;
            grabbedAt_ = at;
            grabbedFrom_ = HudLayout::stored(c->gameObject()->name()).offset;
            Input::claimPointer();
            break;
        }
        if (!dragging_) return;
    }
    RectTransform& c = *l->controls[chosen_];
    const std::string name = c.gameObject()->name();
    // The drag in the parent's units: what the control's place is measured in.
    const Transform* parent = c.gameObject()->transform().parent();
    const Vector3 now = parent ? parent->InverseTransformPoint({at.x, at.y, 0}) : Vector3{at.x, at.y, 0};
    const Vector3 then = parent ? parent->InverseTransformPoint({grabbedAt_.x, grabbedAt_.y, 0})
                                : Vector3{grabbedAt_.x, grabbedAt_.y, 0};
    HudPlacement p = HudLayout::stored(name);
    p.offset = grabbedFrom_ + Vector2{now.x - then.x, now.y - then.y};
    p.offset = {std::clamp(p.offset.x, -kMaxOffset, kMaxOffset),
                std::clamp(p.offset.y, -kMaxOffset, kMaxOffset)};
    HudLayout::store(name, p);
    l->apply();
    if (!Input::GetPointer()) {
        dragging_ = false;
        SettingsStore::Save();
    }
}

void HudLayoutEditor::ResizeChosen() {
    HudLayout* l = layout();
    Slider* s = sizeSlider.get();
    if (!l || !s || chosen_ < 0 || !l->controls[chosen_]) return;
    const std::string name = l->controls[chosen_]->gameObject()->name();
    HudPlacement p = HudLayout::stored(name);
    p.scale = std::clamp(s->value, HudLayout::MinScale, HudLayout::MaxScale);
    HudLayout::store(name, p);
    l->apply();
    if (!s->dragging()) SettingsStore::Save();
}

void HudLayoutEditor::ResetAll() {
    HudLayout* l = layout();
    if (!l) return;
    for (const Ref<RectTransform>& c : l->controls)
        if (c) SettingsStore::DeleteKey(keyOf(c->gameObject()->name()));
    SettingsStore::Save();
    l->apply();
    choose(chosen_);
}

void HudLayoutEditor::reflect(ClassBuilder<HudLayoutEditor>& c) {
    c.field("sizeSlider", &HudLayoutEditor::sizeSlider)
        .field("chosenText", &HudLayoutEditor::chosenText)
        .field("frame", &HudLayoutEditor::frame)
        .method("ResizeChosen", &HudLayoutEditor::ResizeChosen)
        .method("ResetAll", &HudLayoutEditor::ResetAll);
}

} // namespace engine
