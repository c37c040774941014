#pragma once
// One of a few values of a setting, stepped through by its buttons: an on/off switch, a
// quality tier, a difficulty, a frame cap. It shows the chosen value's label and writes and
// saves the setting at once when it changes.
//   {"type": "SettingChoice", "setting": "graphics.quality", "options": ["low", "medium", "high"],
//    "labels": ["LOW", "MEDIUM", "HIGH"], "defaultValue": "medium",
//    "valueText": {"ref": "shown", "component": "Text"}}
// and buttons bound to its Next and Previous. With `integer` the options are whole numbers
// stored as such ("display.maxFps": ["0", "30", "60"]). A stored value that is not an option
// shows the default's label and is left as it is until the player chooses.

#include "engine/object/binding.h"
#include "engine/object/component.h"
#include "engine/object/ref.h"
#include "engine/object/reflection.h"

#include <string>
#include <vector>

namespace engine {

class Text;

class SettingChoice : public Behaviour {
    VH_COMPONENT(SettingChoice, Behaviour)
public:
    std::string setting;
    std::vector<std::string> options;
    std::vector<std::string> labels; // one per option; the option itself where missing
    std::string defaultValue;
    bool integer = false;
    Ref<Text> valueText;
    BindingList onValueChanged;

    void Next() { choose(index_ + 1); }
    void Previous() { choose(index_ - 1 + static_cast<int>(options.size())); }
    const std::string& chosen() const;

    static void reflect(ClassBuilder<SettingChoice>& c);

protected:
    void onEnable() override;

private:
    void choose(int index); // wraps round
    void show();
    int indexOf(const std::string& option) const;

    int index_ = 0;
};

} // namespace engine
