#pragma once
// A sound for the buttons of a screen: an AudioSource plays, from the start, whenever a Button
// at or under the component's object is clicked (and runs its bindings). On a menu's canvas:
//   {"type": "AudioSource", "clip": "button_click", "playOnAwake": false}, {"type": "ButtonSound"}
// A screen that hides itself when its buttons are pressed names a source that stays active
// ("source": {"ref": "clickSound"}), so the click is heard after the screen has gone. The
// buttons and the game know nothing of it.

#include "engine/core/hook.h"
#include "engine/object/component.h"
#include "engine/object/ref.h"
#include "engine/object/reflection.h"
#include "engine/world/world.h"

namespace engine {

class AudioSource;
class Button;

// Every click of a world's buttons that runs their bindings, for what answers any of them:
// `world.service<ButtonClicks>().clicked += ...`. It runs just before the button's bindings,
// while the button is still where it was pressed.
class ButtonClicks : public WorldSystem {
public:
    explicit ButtonClicks(World&) {}
    Hook<Button&> clicked;
};

class ButtonSound : public Behaviour {
    VH_COMPONENT(ButtonSound, Behaviour)
public:
    Ref<AudioSource> source; // none: the one on the component's own object

    static void reflect(ClassBuilder<ButtonSound>& c);

protected:
    void onEnable() override;
    void onDisable() override;

private:
    World* world_ = nullptr; // the world it listens to
    Hook<Button&>::Token token_ = 0;
};

} // namespace engine
