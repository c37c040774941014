#pragma once
// A touch area that holds a key: while a pointer (the mouse or any finger), pressed inside the
// widget's rectangle, stays down, the key is held in the input package (from the next frame, as every
// source's); let go, or the area disabled, the key goes up. A touch screen's fire button holds
// the shooter's fire key so the gun keeps firing:
//   {"type": "KeyHoldArea", "key": "LeftControl"}
// on a widget with a RectTransform.

#include "engine/object/component.h"
#include "engine/object/reflection.h"
#include "input/key_code.h"

namespace engine {

class KeyHoldArea : public Behaviour {
    VH_COMPONENT(KeyHoldArea, Behaviour)
public:
    KeyCode key = KeyCode::None;

    bool held() const { return held_; }

    static void reflect(ClassBuilder<KeyHoldArea>& c);

protected:
    void update() override;
    void onDisable() override;

private:
    void hold(bool on);

    bool held_ = false;
    int pointerId_ = 0;               // the pointer holding it (Input::pointers)
    KeyCode heldKey_ = KeyCode::None; // what went down, should `key` change while held
};

} // namespace engine
