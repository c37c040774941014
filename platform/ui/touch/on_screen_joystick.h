#pragma once
// A stick drawn on the screen, for touch: pressed inside its rectangle and dragged, it sets two
// input axes (each -1..1, together within the unit circle) and moves its knob to show them; let
// go, both return to 0. Any pointer works, a finger or the mouse. In scene files:
//   {"type": "OnScreenJoystick", "knob": {"ref": "knob"}, "horizontalAxis": "Move X"}
// on a widget with a RectTransform (the pad), the knob a widget inside it.
//
// Two settings of the engine's store, read at each press: "input.touchStickDeadZone" (0.1 of
// the travel reads as 0, the rest starts from 0) and "input.touchStickFloating" (1: a press
// anywhere in `floatArea`, a widget with a raycast target around the pad, brings the pad under
// the thumb; let go, it goes back home).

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
    Ref<RectTransform> knob;      // optional
    float radius = 0;             // canvas units of full travel; 0: half the pad's width
    Ref<RectTransform> floatArea; // where a floating stick may be pressed; none: it never floats

    static constexpr float defaultDeadZone = 0.1f;
    static constexpr const char* DeadZoneSetting = "input.touchStickDeadZone";
    static constexpr const char* FloatingSetting = "input.touchStickFloating";

    Vector2 value() const { return value_; }
    bool held() const { return held_; }

    static void reflect(ClassBuilder<OnScreenJoystick>& c);

protected:
    void update() override;
    void onDisable() override;

private:
    void set(Vector2 value);
    bool floatTo(Vector2 canvasPoint);
    void goHome();

    Vector2 value_;
    bool held_ = false;
    float deadZone_ = defaultDeadZone;
    Vector2 home_;       // the pad's place before it floated
    bool moved_ = false; // it floated and is not home yet
    int pointerId_ = 0;  // the pointer holding it (Input::pointers)
};

} // namespace engine
