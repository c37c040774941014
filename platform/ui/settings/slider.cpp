/*
 * Maps a pointer position along the track to a snapped value and shows it. A press that lands on
 * the track starts a drag and claims the pointer; from then on each frame goes through setValue,
 * which snaps, writes the setting, redraws and notifies. Writing and saving are separate steps:
 * the store is saved when the drag ends, by release or by the slider being disabled.
 */
#include "ui/settings/slider.h"

#include "engine/core/portable/float_chars.h"
#include "engine/core/settings_store.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "input/input.h"
#include "ui/layout/hit_test.h"
#include "ui/layout/rect_transform.h"
#include "ui/layout/screen_point.h"
#include "ui/widgets/image.h"
#include "ui/widgets/text.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
std::string numberText(float v, int decimals) {
    char text[32];
    const auto end = toChars(text, text + sizeof text, static_cast<double>(v), std::chars_format::fixed,
                             std::clamp(decimals, 0, 6))
                         .ptr;
    std::string out(text, end);
    // With one decimal, -0.04 prints as "-0.0" and loses its sign here, while "-0.5" holds another
    // digit and keeps it.
    if (out.size() > 1 && out[0] == '-' && out.find_first_not_of("0.", 1) == std::string::npos)
        out.erase(0, 1); // no "-0.0" for a value that rounds to nothing
    return out;
}
} // namespace

float Slider::snapped(float v) const {
    const float low = std::min(minValue, maxValue), high = std::max(minValue, maxValue);
    if (!std::isfinite(v)) v = low;
    // Steps count from minValue, so with 0.2 and a step of 0.1 a value of 0.34 becomes 0.3. The
    // clamp has to come last, since rounding can pass an end: from 0 to 1 in steps of 0.6, 1
    // rounds to 1.2.
    if (step > 0) v = minValue + std::round((v - minValue) / step) * step;
    if (integer) v = std::round(v);
    return std::clamp(v, low, high);
}

void Slider::setValue(float v, bool notify) {
    v = snapped(v);
    // Compared after snapping, so pointer movement within one step neither writes the setting nor
    // runs the bindings.
    const bool changed = v != value;
    value = v;
    if (changed && !setting.empty()) {
        if (integer)
            SettingsStore::SetInt(setting, static_cast<int>(v));
        else
            SettingsStore::SetFloat(setting, v);
    }
    show();
    if (changed && notify) onValueChanged.invoke();
}

void Slider::onEnable() {
    if (!setting.empty()) value = snapped(SettingsStore::GetFloat(setting, defaultValue));
    show();
}

void Slider::show() {
    const float span = maxValue - minValue;
    const float t = span != 0 ? std::clamp((value - minValue) / span, 0.0f, 1.0f) : 0.0f;
    if (Image* f = fill.get()) f->setFillAmount(t);
    if (RectTransform* h = handle.get()) {
        const Rect track = RectTransform::of(*gameObject()).rect();
        Vector2 at = h->anchoredPosition();
        // The place is an offset from the track's centre: on a track 200 wide, t = 0.25 gives 50
        // from the left end, which is -50.
        at.x = track.xMin() + t * track.width - track.center().x;
        h->setAnchoredPosition(at);
    }
    if (Text* text = valueText.get())
        text->text = !zeroText.empty() && value == minValue
                         ? zeroText
                         : numberText(value * displayScale, decimals) + suffix;
}

void Slider::update() {
    if (!dragging_) {
        if (!Input::GetPointerDown() || Input::pointerClaimed() ||
            !tapLandsOn(*gameObject(), canvasPointFromScreen(Input::pointerPosition())))
            return;
        dragging_ = true;
        Input::claimPointer();
    }
    const Rect track = RectTransform::of(*gameObject()).rect();
    const Vector2 local = widgetLocalPoint(*gameObject(), canvasPointFromScreen(Input::pointerPosition()));
    // Runs in the frame of the press and in that of the release too, so a plain click sets the
    // value and the last position counts before the save.
    if (track.width > 0) setValue(minValue + (local.x - track.xMin()) / track.width * (maxValue - minValue));
    if (!Input::GetPointer()) {
        dragging_ = false;
        if (!setting.empty()) SettingsStore::Save();
    }
}

void Slider::onDisable() {
    // A slider hidden in mid-drag gets no update to see the release, so the save is made here.
    if (dragging_ && !setting.empty()) SettingsStore::Save();
    dragging_ = false;
}

void Slider::reflect(ClassBuilder<Slider>& c) {
    c.field("minValue", &Slider::minValue)
        .field("maxValue", &Slider::maxValue)
        .field("step", &Slider::step)
        .field("value", &Slider::value)
        .field("setting", &Slider::setting)
        .field("defaultValue", &Slider::defaultValue)
        .field("integer", &Slider::integer)
        .field("fill", &Slider::fill)
        .field("handle", &Slider::handle)
        .field("valueText", &Slider::valueText)
        .field("decimals", &Slider::decimals)
        .field("displayScale", &Slider::displayScale)
        .field("suffix", &Slider::suffix)
        .field("zeroText", &Slider::zeroText)
        .field("onValueChanged", &Slider::onValueChanged)
        .method("SetValue", &Slider::SetValue);
}

} // namespace engine
