/*
 * Keeps an animator's parameters by name, with no playback of its own. Setting and resetting a
 * trigger both pass through known(), while bools, floats and integers take any name. Scripts write
 * the triggers as text, which goes through SetTrigger, so the same check holds there.
 */
#include "ui/animation/animator.h"

#include "engine/core/log.h"
#include "engine/object/game_object.h"

#include <algorithm>

namespace engine {

bool Animator::known(const std::string& name, const char* action) const {
    if (triggers.empty() || std::find(triggers.begin(), triggers.end(), name) != triggers.end()) return true;
    Log::warning("Animator on " + gameObject()->path() + ": cannot " + action + " \"" + name +
                 "\", the machine has no such trigger");
    return false;
}

void Animator::SetTrigger(const std::string& name) {
    if (!known(name, "set")) return;
    set_.insert(name);
    // Setting a trigger that is already set counts again: two calls with "Open" leave one entry
    // and a count of 2.
    ++setCount_;
}

void Animator::ResetTrigger(const std::string& name) {
    if (!known(name, "reset")) return;
    set_.erase(name);
}

bool Animator::GetBool(const std::string& name) const {
    // find rather than [], so reading a name that was never set gives false without adding it.
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

float Animator::GetFloat(const std::string& name) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? 0.0f : it->second;
}

int Animator::GetInteger(const std::string& name) const {
    auto it = ints_.find(name);
    return it == ints_.end() ? 0 : it->second;
}

void Animator::reflect(ClassBuilder<Animator>& c) {
    c.field("speed", &Animator::speed);
    c.field("triggers", &Animator::triggers);
    // The set triggers as one text, "Close,Open", for scripts to check; setting it replaces them.
    c.property<std::string>(
        "activeTriggers",
        [](const Animator& a) {
            std::string text;
            for (const std::string& t : a.set_) text += (text.empty() ? "" : ",") + t;
            return text;
        },
        [](Animator& a, std::string text) {
            a.set_.clear();
            size_t start = 0;
            // "Close,,Open" yields the pieces 0-5 and 7-11, and the empty one between is skipped.
            // The last has no comma, so min() ends it at the size, 11; start becomes 12 and the
            // loop ends.
            while (start <= text.size()) {
                const size_t comma = std::min(text.find(',', start), text.size());
                if (comma > start) a.SetTrigger(text.substr(start, comma - start));
                start = comma + 1;
            }
        });
    c.method("SetTrigger", &Animator::SetTrigger);
    c.method("ResetTrigger", &Animator::ResetTrigger);
}

} // namespace engine
