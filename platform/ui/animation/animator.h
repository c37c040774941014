#pragma once
// An animation state machine's parameters. Headless there are no states or clips: a trigger
// stays set until ResetTrigger (no transition consumes it), and bools, floats and integers keep
// what was last set. The desktop build drives the animations from the same parameters.
//
// When the scene lists the machine's triggers ("triggers": ["Open", "Close"]), setting or
// resetting any other name logs a warning and changes nothing, which catches misspelt names;
// with an empty list every name is accepted.

#include "engine/object/component.h"
#include "engine/object/reflection.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace engine {

class Animator : public Behaviour {
    VH_COMPONENT(Animator, Behaviour)
public:
    float speed = 1;                   // playback speed factor
    std::vector<std::string> triggers; // the machine's trigger names; empty: any name

    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool isTriggerSet(const std::string& name) const { return set_.count(name) != 0; }
    // The triggers now set, in name order.
    const std::set<std::string, std::less<>>& setTriggers() const { return set_; }
    // How many times SetTrigger took effect.
    int setTriggerCount() const { return setCount_; }

    void SetBool(const std::string& name, bool value) { bools_[name] = value; }
    bool GetBool(const std::string& name) const;
    void SetFloat(const std::string& name, float value) { floats_[name] = value; }
    float GetFloat(const std::string& name) const;
    void SetInteger(const std::string& name, int value) { ints_[name] = value; }
    int GetInteger(const std::string& name) const;

    static void reflect(ClassBuilder<Animator>& c);

private:
    bool known(const std::string& name, const char* action) const;

    std::set<std::string, std::less<>> set_;
    std::map<std::string, bool, std::less<>> bools_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, int, std::less<>> ints_;
    int setCount_ = 0;
};

} // namespace engine
