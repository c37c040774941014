#pragma once
// Press to rebind: one slot of a binding setting (docs/desktop.md), shown by the control's name;
// Listen (bound to its button) waits for the next control the player presses and puts it in the
// slot, writing and saving the setting at once. The back key (Escape) cancels, and a controller's
// control does not go into a keyboard slot nor the other way round. A control that stands in
// another rebind control's binding too is warned of on both rows ("ALSO RELOAD"), by the control
// that carries the row's `warningText`.
//   {"type": "RebindControl", "setting": "input.key.LeftControl", "slot": 1, "action": "FIRE",
//    "valueText": {"ref": "key", "component": "Text"}, "warningText": {"ref": "warn", "component":
//    "Text"}, "prompt": {"ref": "pressAKey"}}
// `pad` takes the controller's slots; `side` ("-" or "+") one side of an axis's pair ("S/W").
// While it listens, `prompt` is shown (a panel over the screen: the click that chose no key
// lands on it, not on another button).

#include "engine/object/component.h"
#include "engine/object/ref.h"
#include "engine/object/reflection.h"

#include <string>

namespace engine {

class GameObject;
class Text;

class RebindControl : public Behaviour {
    VH_COMPONENT(RebindControl, Behaviour)
public:
    std::string setting;
    int slot = 0;
    bool pad = false;
    std::string side;         // "", "-" or "+"
    std::string action;       // what the binding does, for the other controls' warnings
    std::string defaultValue; // the binding's text while the store has none
    Ref<Text> valueText;
    Ref<Text> warningText;
    Ref<GameObject> prompt;
    Ref<Text>
        promptText; // says what the press is for while it listens ("FIRE: PRESS A KEY OR A MOUSE BUTTON")

    void Listen();
    void Cancel();
    bool listening() const { return listening_; }
    std::string control() const; // the control in the slot now, "" when empty
    // Whether any rebind control of the current world is waiting for a press, or took one in
    // this frame: a screen's back key leaves it alone then.
    static bool anyListening();

    static void reflect(ClassBuilder<RebindControl>& c);

protected:
    void onEnable() override;
    void update() override;
    void onDisable() override;

private:
    std::string text() const; // the setting's text
    void showAll();           // this one's name, and the warnings of every shown one
    void show();

    bool listening_ = false;
    int listenedFrom_ = -1; // the frame Listen ran in: a press of that frame chose it, not a key
    int endedAt_ = -1;      // the frame it stopped listening in
};

} // namespace engine
