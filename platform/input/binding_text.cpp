/*
 * Reads and edits a binding's text by cutting it into trimmed entries, finding the one a slot
 * means, and joining the list again. Reading and writing a slot share one search, so both count
 * entries the same way. Nothing is kept between calls, and an edit returns new text with the
 * separators normalised to a comma and a space.
 */
#include "input/binding_text.h"

#include <cstddef>

namespace engine {

namespace {
std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

struct Pair {
    std::string negative, positive;
    bool isPair = false;
};

// Cuts at the first slash only, so "S/W" gives "S" and "W". A lone entry is stored whole in
// `negative`, with `isPair` false.
Pair split(std::string_view entry) {
    const size_t slash = entry.find('/');
    if (slash == std::string_view::npos) return {std::string(entry), {}, false};
    return {std::string(trimmed(entry.substr(0, slash))), std::string(trimmed(entry.substr(slash + 1))),
            true};
}

// The device of an entry: a pair's own side, or either side of it when the slot names none.
bool onDevice(const std::string& entry, const BindingSlot& slot) {
    const Pair p = split(entry);
    if (!p.isPair) return isPadControl(entry) == slot.pad;
    const std::string& side = slot.side == '-' ? p.negative : p.positive;
    // An empty side names no device, so it counts as the keyboard's and mouse's: in "/W" the '-'
    // side is found with `pad` false.
    if (slot.side) return !side.empty() ? isPadControl(side) == slot.pad : !slot.pad;
    return isPadControl(p.negative.empty() ? p.positive : p.negative) == slot.pad;
}

std::string join(const std::vector<std::string>& entries) {
    std::string out;
    for (const std::string& e : entries) {
        // Emptying a slot relies on this skip: callers blank the entry and it vanishes here,
        // separator included.
        if (e.empty()) continue;
        if (!out.empty()) out += ", ";
        out += e;
    }
    return out;
}

// Where the slot's entry is in the list, or -1.
int find(const std::vector<std::string>& entries, const BindingSlot& slot) {
    int seen = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        const Pair p = split(entries[i]);
        if (slot.side && !p.isPair) continue; // a side lives only in pairs
        if (!slot.side && p.isPair) continue;
        // `seen` advances only for entries of the slot's device. In "A, PadX, B", keyboard index 1
        // passes over "PadX" and returns position 2.
        if (onDevice(entries[i], slot) && seen++ == slot.index) return static_cast<int>(i);
    }
    return -1;
}
} // namespace

bool isPadControl(std::string_view name) {
    return name.substr(0, 3) == "Pad";
}

std::vector<std::string> bindingEntries(std::string_view text) {
    std::vector<std::string> out;
    while (!text.empty()) {
        const size_t comma = text.find(',');
        const std::string_view entry = trimmed(text.substr(0, comma));
        if (!entry.empty()) out.emplace_back(entry);
        // Must come before the removal below: npos + 1 wraps to 0, which would remove nothing and
        // repeat the last entry forever.
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    return out;
}

// Lone entries and negative sides lose a leading '-' and anything from '*' on, so "-PadX*2" yields
// "PadX". Positive sides are taken as written.
std::vector<std::string> bindingControls(std::string_view text) {
    std::vector<std::string> out;
    for (const std::string& entry : bindingEntries(text)) {
        Pair p = split(entry);
        std::string first = p.negative; // a lone entry is held there too
        if (!first.empty()) {
            if (first.front() == '-') first.erase(0, 1); // a turned-over button or source
            if (const size_t star = first.find('*'); star != std::string::npos)
                first = std::string(trimmed(first.substr(0, star)));
            out.push_back(first);
        }
        if (p.isPair && !p.positive.empty()) out.push_back(p.positive);
    }
    return out;
}

// A whole entry comes back as written, with any '-' or '*' part still on it.
std::string controlInSlot(std::string_view text, const BindingSlot& slot) {
    const std::vector<std::string> entries = bindingEntries(text);
    const int at = find(entries, slot);
    if (at < 0) return {};
    if (!slot.side) return entries[at];
    const Pair p = split(entries[at]);
    return slot.side == '-' ? p.negative : p.positive;
}

std::string withControlInSlot(std::string_view text, const BindingSlot& slot, std::string_view name) {
    std::vector<std::string> entries = bindingEntries(text);
    const int at = find(entries, slot);
    if (!slot.side) {
        if (at >= 0) {
            entries[at] = std::string(name);
        } else { // after the device's last entry, so the keys stay before the controller's
            // With no entry of the device yet, a controller's goes last and a key first. Adding
            // "Up" to "W, PadA" gives "W, Up, PadA".
            size_t after = slot.pad ? entries.size() : 0;
            for (size_t i = 0; i < entries.size(); ++i)
                if (onDevice(entries[i], slot)) after = i + 1;
            entries.insert(entries.begin() + static_cast<std::ptrdiff_t>(after), std::string(name));
        }
        return join(entries);
    }
    Pair p = at >= 0 ? split(entries[at]) : Pair{{}, {}, true};
    (slot.side == '-' ? p.negative : p.positive) = std::string(name);
    // The slash stays while one side is filled, so "S/W" without its '-' side becomes "/W" and
    // still splits as a pair. With both sides empty the entry is blank and the join drops it.
    const std::string pair = p.negative.empty() && p.positive.empty() ? "" : p.negative + "/" + p.positive;
    if (at >= 0)
        entries[at] = pair;
    else
        entries.insert(entries.begin(), pair); // a pair the keys lead with, as the defaults do
    return join(entries);
}

} // namespace engine
