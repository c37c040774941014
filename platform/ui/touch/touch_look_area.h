#pragma once
// A touch area for looking: while the primary pointer, pressed where the widget is the topmost
// one under it, stays down, its drag turns the view. Each frame the pixels the pointer moved,
// as a rate (pixels a second) times the sensitivity, set the two look axes, as a mouse's
// movement does on the desktop; let go, or the area disabled, both return to 0. The press is
// claimed (Input::claimPointer), so the mouse's own movement does not turn the view as well.
//   {"type": "TouchLookArea"}
// on a widget with a RectTransform and a raycast target (an Image, clear if need be).
//
// The sensitivity is the setting "input.touchLookSensitivity" (axis units per pixel a second,
// read at each press; default 0.002: a drag of 500 pixels a second turns at full speed), with
// "input.touchLookAcceleration" (0: none) adding that share of the sensitivity for every 1000
// pixels a second the drag moves, and "input.invertY" turning up into down.

#include "engine/math/vector2.h"
#include "engine/object/component.h"
#include "engine/object/reflection.h"

#include <string>

namespace engine {

class TouchLookArea : public Behaviour {
    VH_COMPONENT(TouchLookArea, Behaviour)
public:
    static constexpr float defaultSensitivity = 0.002f;
    static constexpr const char* AccelerationSetting = "input.touchLookAcceleration";

    std::string horizontalAxis = "Look X";
    std::string verticalAxis = "Look Y";

    Vector2 value() const { return value_; }
    bool held() const { return held_; }

    // The enabled look area a press at that screen point reaches (the topmost widget there or
    // one of its parents carries it); null when a button, a stick or nothing is there.
    static TouchLookArea* reachedAt(Vector2 screenPoint);

    static void reflect(ClassBuilder<TouchLookArea>& c);

protected:
    void update() override;
    void onDisable() override;

private:
    void set(Vector2 value);

    Vector2 value_, last_;
    float sensitivity_ = defaultSensitivity;
    float acceleration_ = 0;
    bool invertY_ = false;
    bool held_ = false;
    int pointerId_ = 0; // the pointer holding it (Input::pointers)
};

} // namespace engine
