#pragma once
// A pressable widget: when clicked while interactable and active, it runs its onClick
// bindings in order. In scene files:
//   {"type": "Button", "onClick": [{"target": {"ref": "menu", "component": "MainMenuController"},
//                                   "method": "PlayButton"}]}

#include "engine/object/binding.h"
#include "engine/object/component.h"
#include "engine/object/reflection.h"

namespace engine {

class Button : public Behaviour {
    VH_COMPONENT(Button, Behaviour)
public:
    BindingList onClick;
    bool interactable = true;

    // A press: runs onClick when the button is interactable, enabled and its object active in
    // the hierarchy; otherwise nothing happens. True when the bindings ran.
    bool click();

    static void reflect(ClassBuilder<Button>& c);
};

// Makes Button and Text creatable by name with their fields. Safe to call more than once.
void registerButtonAndText();

} // namespace engine
