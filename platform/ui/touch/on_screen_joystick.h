#pragma once
// A stick drawn on the screen, for touch: pressed inside its rectangle and dragged, it sets two
// input axes (each -1..1, together within the unit circle) and moves its knob to show them; let
// go, both return to 0. Any pointer works, a finger or the mouse. In scene files:
//   {"type": "OnScreenJoystick", "knob": {"ref": "knob"}, "horizontalAxis": "Move X"}
// on a widget with a RectTransform (the pad), the knob a widget inside it.

#include "engine/math/vector2.h"
#include "engine/object/component.h"
#include "engine/object/ref.h"
#include "engine/object/reflection.h"

#include <string>

namespace engine {

class RectTransform;

class OnScreenJoystick : public Behaviour {
    VH_COMPONENT(OnScreenJoystick, Behaviour)
public:
    std::string horizontalAxis = "Move X";
    std::string verticalAxis = "Move Y";
    Ref<RectTransform> knob; // optional
    float radius = 0;        // canvas units of full travel; 0: half the pad's width

    Vector2 value() const { return value_; }
    bool held() const { return held_; }

    static void reflect(ClassBuilder<OnScreenJoystick>& c);

protected:
    void update() override;
    void onDisable() override;

private:
    void set(Vector2 value);

    Vector2 value_;
    bool held_ = false;
};

} // namespace engine
