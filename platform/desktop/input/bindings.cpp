/*
 * Turns the binding texts of the settings store into lists of controls and works out axis values
 * from what the devices hold. A table of defaults decides which settings are read; build walks it,
 * asks a callback for each text and hands that to parseAxis or parseKey, which split it at commas
 * and drop entries they can't read. fromSettings uses the store as that callback and writes
 * missing values back, while defaults leaves the store alone. At run time axisValue sums an axis's
 * terms against a ControlState that the input feed keeps up to date.
 */
#include "desktop/input/bindings.h"

#include "engine/core/log.h"
#include "engine/core/portable/float_chars.h"
#include "engine/core/settings_store.h"

#include <algorithm>
#include <cmath>

namespace engine::desktop {

// The views in each entry point at string literals, so they stay valid for the whole run. build
// looks up just the settings listed here, so a new binding needs a row before its setting has any
// effect.
const std::vector<BindingDefault>& bindingDefaults() {
    static const std::vector<BindingDefault> defaults = {
        {"input.axis.Move X", "A/D, LeftArrow/RightArrow, PadLeftX", "walk left and right"},
        {"input.axis.Move Y", "S/W, DownArrow/UpArrow, PadLeftY", "walk back and forward"},
        // The mouse turns the view directly while it is captured (Input::lookTurn), not here.
        {"input.axis.Look X", "PadRightX", "turn", BindingDefault::LookX},
        {"input.axis.Look Y", "PadRightY", "look up and down", BindingDefault::LookY},
        // The helicopter's keys and sticks apart: keys ramp and trim, sticks map straight.
        {"input.axis.Pilot Collective Keys", "S/W", "helicopter: collective down and up"},
        {"input.axis.Pilot Collective", "PadLeftY", "helicopter: collective, stick"},
        {"input.axis.Pilot Pedals Keys", "A/D", "helicopter: yaw left and right"},
        {"input.axis.Pilot Pedals", "PadLeftX", "helicopter: yaw, stick"},
        {"input.axis.Pilot Cyclic X Keys", "LeftArrow/RightArrow", "helicopter: roll left and right"},
        {"input.axis.Pilot Cyclic X", "DragX, PadRightX", "helicopter: roll, stick or drag"},
        {"input.axis.Pilot Cyclic Y Keys", "DownArrow/UpArrow", "helicopter: nose up and down"},
        {"input.axis.Pilot Cyclic Y", "DragY, PadRightY", "helicopter: nose up and down, stick or drag"},
        {"input.axis.Pilot Trim X", "J/L", "helicopter: trim the cyclic left and right"},
        {"input.axis.Pilot Trim Y", "K/I", "helicopter: trim the nose up and down"},
        {"input.axis.Pilot Trim Pedals", "U/O", "helicopter: trim the pedals left and right"},
        {"input.key.Escape", "Escape, PadBack, PadStart", "back"},
        {"input.key.LeftControl", "MouseLeft, LeftControl, PadRightTrigger", "fire"},
        {"input.key.Z", "MouseRight, Z, PadLeftTrigger", "zoom"},
        {"input.key.Q", "WheelUp, Q, WheelDown, PadRightShoulder", "switch weapon"},
        {"input.key.Space", "Space, PadA", "jump"},
        {"input.key.R", "R, PadX", "reload"},
        {"input.key.LeftShift", "LeftShift, PadLeftStick", "sprint"},
        {"input.key.KeypadPlus", "KeypadPlus, Equals, PadDpadUp", "helicopter: next larger display range"},
        {"input.key.KeypadMinus", "KeypadMinus, Minus, PadDpadDown",
         "helicopter: next smaller display range"},
        {"input.key.C", "C, PadY", "helicopter: next camera"},
        {"input.key.T", "T, PadLeftShoulder", "helicopter: trim to what is held"},
        {"input.key.F", "F, PadRightStick", "helicopter: next assist level"},
        // The pause of a desktop player: presses the shown pause or resume button (ui's
        // ButtonShortcut), beside the game's own back key.
        {"input.pause", "Escape, PadStart", "pause, resume"},
    };
    return defaults;
}

namespace {
// Defaults of earlier versions, replaced where a settings file still holds them as they were:
// a bound key now holds itself through its binding, and the mouse turns the view directly.
struct ReplacedDefault {
    std::string_view setting, value;
};
// Matched by exact text: a value the player has edited, even by one space, no longer matches and
// is kept.
constexpr ReplacedDefault kReplacedDefaults[] = {
    {"input.axis.Look X", "MouseX, PadRightX"},
    {"input.axis.Look Y", "MouseY, PadRightY"},
    {"input.key.Escape", "PadBack, PadStart"},
    {"input.key.LeftControl", "MouseLeft, PadRightTrigger"},
    {"input.key.Z", "MouseRight, PadLeftTrigger"},
    {"input.key.Q", "WheelUp, WheelDown, PadRightShoulder"},
    {"input.key.Space", "PadA"},
    {"input.key.R", "PadX"},
    {"input.key.LeftShift", "PadLeftStick"},
    {"input.key.KeypadPlus", "Equals, PadDpadUp"},
    {"input.key.KeypadMinus", "Minus, PadDpadDown"},
    {"input.key.C", "PadY"},
    {"input.key.T", "PadLeftShoulder"},
    {"input.key.F", "PadRightStick"},
};

bool replacedDefault(std::string_view setting, std::string_view value) {
    for (const ReplacedDefault& r : kReplacedDefaults)
        if (r.setting == setting && r.value == value) return true;
    return false;
}

// The clamp applies to the returned value; an out-of-range number stays in the store as it was.
// NaN would pass through std::clamp, so a value that isn't finite gives the fallback instead.
float storedFloat(std::string_view key, float fallback, float low, float high) {
    if (!SettingsStore::HasKey(key)) SettingsStore::SetFloat(key, fallback);
    const float v = SettingsStore::GetFloat(key, fallback);
    return std::isfinite(v) ? std::clamp(v, low, high) : fallback;
}
} // namespace

// True even if the binding's list of controls is empty; InputFeed then no longer holds the key by
// itself, so such a key does nothing in the game.
bool Bindings::holdsThroughBinding(KeyCode key) const {
    for (const KeyBinding& k : keys_)
        if (k.key == key) return true;
    return false;
}

bool Bindings::isPause(const Control& control) const {
    return std::find(pause_.begin(), pause_.end(), control) != pause_.end();
}

bool ControlState::isHeld(const Control& c) const {
    // Analog controls are never put in the held set, so their state comes from the reading. Either
    // direction counts, and exactly 0.5 is not held; InputFeed::analog uses the same threshold for
    // its presses.
    if (c.kind == Control::Kind::Analog) return std::fabs(value(static_cast<Analog>(c.code))) > 0.5f;
    return held.count(c.id()) > 0;
}

// Example: "A/D, PadLeftX" with D held and the stick at 0.4 sums to 1.4 and gives 1. Mouse
// movement is a rate that may well exceed 1, so it is summed apart and added after the clamp.
float axisValue(const AxisBinding& binding, const ControlState& state) {
    float position = 0, motion = 0;
    for (const AxisTerm& term : binding.terms) {
        if (term.analog) {
            const float v = state.value(*term.analog) * term.scale;
            if (*term.analog == Analog::MouseX || *term.analog == Analog::MouseY)
                motion += v;
            else
                position += v;
            continue;
        }
        // Both sides are tested, so holding the two buttons of a pair cancels out to 0.
        if (term.positive && state.isHeld(*term.positive)) position += term.scale;
        if (term.negative && state.isHeld(*term.negative)) position -= term.scale;
    }
    return std::clamp(position, -1.0f, 1.0f) + motion;
}

namespace {
std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

template <class F> void forEachEntry(std::string_view text, F&& fn) {
    while (!text.empty()) {
        const size_t comma = text.find(',');
        // With no comma left, substr takes the rest of the text. Empty entries are skipped, so
        // "A,, D" gives A and D, and callbacks may rely on a non-empty entry.
        const std::string_view entry = trim(text.substr(0, comma));
        if (!entry.empty()) fn(entry);
        // Without this break, npos + 1 would wrap to 0, nothing would be removed and the loop
        // would never end.
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
}

std::optional<Control> named(std::string_view name, std::vector<std::string>& problems) {
    auto control = controlNamed(name);
    if (!control) problems.push_back("unknown control \"" + std::string(name) + "\"");
    return control;
}
} // namespace

AxisBinding Bindings::parseAxis(std::string axis, std::string_view text, std::vector<std::string>& problems) {
    AxisBinding binding{std::move(axis), {}};
    // A return inside this callback drops one entry; the entries after it are still parsed.
    forEachEntry(text, [&](std::string_view entry) {
        AxisTerm term;
        // The slash is looked for first, so a pair takes neither a sign nor a scale: in "A/D*2"
        // the second name looked up is "D*2".
        if (const size_t slash = entry.find('/'); slash != std::string_view::npos) {
            const std::string_view negative = trim(entry.substr(0, slash)),
                                   positive = trim(entry.substr(slash + 1));
            // An empty side stays unset and adds nothing, but an unknown name on either side drops
            // the whole pair.
            if (!negative.empty() && !(term.negative = named(negative, problems))) return;
            if (!positive.empty() && !(term.positive = named(positive, problems))) return;
            binding.terms.push_back(term);
            return;
        }
        const bool turned = entry.front() == '-';
        if (turned) entry.remove_prefix(1);
        std::string_view name = entry;
        if (const size_t star = entry.find('*'); star != std::string_view::npos) {
            name = trim(entry.substr(0, star));
            const std::string_view number = trim(entry.substr(star + 1));
            const auto r = engine::fromChars(number.data(), number.data() + number.size(), term.scale);
            // The number must be used up to its last character, so "1.5x" is refused rather than
            // read as 1.5.
            if (r.ec != std::errc() || r.ptr != number.data() + number.size() || !std::isfinite(term.scale)) {
                problems.push_back("bad scale \"" + std::string(number) + "\" for " + std::string(name));
                return;
            }
        }
        auto control = named(name, problems);
        if (!control) return;
        // A minus flips an analog's scale, so "-PadLeftY*2" gets -2. For a button it picks the
        // negative side and leaves the scale as it is, since axisValue already subtracts there.
        if (control->kind == Control::Kind::Analog) {
            term.analog = static_cast<Analog>(control->code);
            if (turned) term.scale = -term.scale;
        } else if (turned) {
            term.negative = control;
        } else {
            term.positive = control;
        }
        binding.terms.push_back(term);
    });
    return binding;
}

// Each entry is looked up whole as a control name; signs, scales and pairs have no meaning here.
KeyBinding Bindings::parseKey(KeyCode key, std::string_view text, std::vector<std::string>& problems) {
    KeyBinding binding{key, {}};
    forEachEntry(text, [&](std::string_view entry) {
        if (auto control = named(entry, problems)) binding.controls.push_back(*control);
    });
    return binding;
}

Bindings Bindings::build(const std::function<std::string(std::string_view, std::string_view)>& valueOf) {
    Bindings b;
    constexpr std::string_view kAxis = "input.axis.", kKey = "input.key.";
    for (const BindingDefault& d : bindingDefaults()) {
        const std::string value = valueOf(d.setting, d.value);
        // The raw text is kept, bad entries included. InputFeed::setBindings compares it to tell
        // whether held keys must be released or just a sensitivity changed.
        b.source_ += value;
        // The separator keeps a control moved from one binding to the next from producing the same
        // joined text.
        b.source_ += '\n';
        std::vector<std::string> problems;
        if (d.setting.substr(0, kAxis.size()) == kAxis) {
            b.axes_.push_back(parseAxis(std::string(d.setting.substr(kAxis.size())), value, problems));
            b.axes_.back().role = d.role;
        } else if (d.setting == "input.pause") {
            // Must come before the key branch, which cuts off the prefix length without checking
            // it and would look up "e" here. The key is a placeholder, as only the controls are
            // kept.
            b.pause_ = parseKey(KeyCode::None, value, problems).controls;
        } else if (auto key = keyCodeFromName(d.setting.substr(kKey.size()))) {
            b.keys_.push_back(parseKey(*key, value, problems));
        }
        for (const std::string& problem : problems)
            Log::warning("setting \"" + std::string(d.setting) + "\": " + problem + " is left out");
    }
    return b;
}

Bindings Bindings::defaults() {
    return build([](std::string_view, std::string_view value) { return std::string(value); });
}

Bindings Bindings::fromSettings() {
    Bindings b = build([](std::string_view setting, std::string_view value) {
        // Writing comes before reading, so the store already holds the current default when its
        // text is fetched below.
        if (!SettingsStore::HasKey(setting) || replacedDefault(setting, SettingsStore::GetString(setting)))
            SettingsStore::SetString(setting, value);
        return SettingsStore::GetString(setting, value);
    });
    b.mouseSensitivity = storedFloat("input.mouseSensitivity", 0.002f, 0, 1);
    // Kept under 1 because InputFeed divides by 1 - deadZone: at 0.15 a stick at 0.575 reads 0.425
    // / 0.85 = 0.5.
    b.deadZone = storedFloat("input.padDeadZone", 0.15f, 0, 0.95f);
    b.mouseLookSensitivity = storedFloat("input.mouseLookSensitivity", 3, 0.01f, 100);
    // With the defaults a count turns the view 0.022 × 3 = 0.066 degrees, so 100 counts turn it
    // 6.6.
    b.mouseDegreesPerCount = storedFloat("input.mouseDegreesPerCount", 0.022f, 0.0001f, 10);
    // The share of the turn held back each frame. At 1 the view would never move, hence the lower
    // limit.
    b.mouseSmoothing = storedFloat("input.mouseSmoothing", 0, 0, 0.95f);
    b.padLookSensitivity = storedFloat("input.padLookSensitivity", 1, 0.05f, 10);
    if (!SettingsStore::HasKey("input.invertY")) SettingsStore::SetInt("input.invertY", 0);
    b.invertY = SettingsStore::GetInt("input.invertY", 0) != 0;
    return b;
}

} // namespace engine::desktop
