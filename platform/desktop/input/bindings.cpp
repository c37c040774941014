#include "desktop/input/bindings.h"

#include "engine/core/log.h"
#include "engine/core/portable/float_chars.h"
#include "engine/core/settings_store.h"

#include <algorithm>
#include <cmath>

namespace engine::desktop {

const std::vector<BindingDefault>& bindingDefaults() {
    static const std::vector<BindingDefault> defaults = {
        {"input.axis.Move X", "A/D, LeftArrow/RightArrow, PadLeftX", "walk left and right"},
        {"input.axis.Move Y", "S/W, DownArrow/UpArrow, PadLeftY", "walk back and forward"},
        {"input.axis.Look X", "MouseX, PadRightX", "turn"},
        {"input.axis.Look Y", "MouseY, PadRightY", "look up and down"},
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
        {"input.key.Escape", "PadBack, PadStart", "back, pause"},
        {"input.key.LeftControl", "MouseLeft, PadRightTrigger", "fire"},
        {"input.key.Z", "MouseRight, PadLeftTrigger", "zoom"},
        {"input.key.Q", "WheelUp, WheelDown, PadRightShoulder", "switch weapon"},
        {"input.key.Space", "PadA", "jump"},
        {"input.key.R", "PadX", "reload"},
        {"input.key.LeftShift", "PadLeftStick", "sprint"},
        {"input.key.KeypadPlus", "Equals, PadDpadUp", "helicopter: next larger display range"},
        {"input.key.KeypadMinus", "Minus, PadDpadDown", "helicopter: next smaller display range"},
        {"input.key.C", "PadY", "helicopter: next camera"},
        {"input.key.T", "PadLeftShoulder", "helicopter: trim to what is held"},
        {"input.key.F", "PadRightStick", "helicopter: next assist level"},
    };
    return defaults;
}

bool ControlState::isHeld(const Control& c) const {
    if (c.kind == Control::Kind::Analog) return std::fabs(value(static_cast<Analog>(c.code))) > 0.5f;
    return held.count(c.id()) > 0;
}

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
        const std::string_view entry = trim(text.substr(0, comma));
        if (!entry.empty()) fn(entry);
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
    forEachEntry(text, [&](std::string_view entry) {
        AxisTerm term;
        if (const size_t slash = entry.find('/'); slash != std::string_view::npos) {
            const std::string_view negative = trim(entry.substr(0, slash)),
                                   positive = trim(entry.substr(slash + 1));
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
            if (r.ec != std::errc() || r.ptr != number.data() + number.size() || !std::isfinite(term.scale)) {
                problems.push_back("bad scale \"" + std::string(number) + "\" for " + std::string(name));
                return;
            }
        }
        auto control = named(name, problems);
        if (!control) return;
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
        std::vector<std::string> problems;
        if (d.setting.substr(0, kAxis.size()) == kAxis) {
            b.axes_.push_back(parseAxis(std::string(d.setting.substr(kAxis.size())), value, problems));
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
        if (!SettingsStore::HasKey(setting)) SettingsStore::SetString(setting, value);
        return SettingsStore::GetString(setting, value);
    });
    if (!SettingsStore::HasKey("input.mouseSensitivity"))
        SettingsStore::SetFloat("input.mouseSensitivity", 0.002f);
    if (!SettingsStore::HasKey("input.padDeadZone")) SettingsStore::SetFloat("input.padDeadZone", 0.15f);
    b.mouseSensitivity = SettingsStore::GetFloat("input.mouseSensitivity", 0.002f);
    b.deadZone = std::clamp(SettingsStore::GetFloat("input.padDeadZone", 0.15f), 0.0f, 0.95f);
    return b;
}

} // namespace engine::desktop
