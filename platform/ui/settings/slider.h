#pragma once
// A slider: a value between two ends, set by pressing the track and dragging along it. The
// fill (an Image's fill amount), the handle (a widget moved along the track) and a value text
// show it. With a `setting` it is one of the engine's settings: read when the slider is shown,
// written at once as it moves and saved when it is let go.
//   {"type": "Slider", "minValue": 0.2, "maxValue": 10, "step": 0.1, "setting":
//    "input.mouseLookSensitivity", "defaultValue": 3, "fill": {"ref": "fill", "component": "Image"},
//    "handle": {"ref": "knob"}, "valueText": {"ref": "shown", "component": "Text"}, "decimals": 1}
// on a widget with a RectTransform and a raycast target (the track). onValueChanged runs after
// every change a player makes.

#include "engine/object/binding.h"
#include "engine/object/component.h"
#include "engine/object/ref.h"
#include "engine/object/reflection.h"

#include <string>

namespace engine {

class Image;
class RectTransform;
class Text;

class Slider : public Behaviour {
    VH_COMPONENT(Slider, Behaviour)
public:
    float minValue = 0;
    float maxValue = 1;
    float step = 0;  // values snap to multiples of it from minValue; 0: any
    float value = 0; // shown; the setting's value once read
    std::string setting;
    float defaultValue = 0; // what the setting reads as while the store has none
    bool integer = false;   // stored as a whole number
    Ref<Image> fill;
    Ref<RectTransform> handle;
    Ref<Text> valueText;
    int decimals = 0;       // of the value text
    float displayScale = 1; // the value text shows value × displayScale
    std::string suffix;     // after the number ("%", "°")
    std::string zeroText;   // shown instead of the number at minValue, when set ("OFF")
    BindingList onValueChanged;

    // Sets and shows the value (clamped, snapped), writing the setting if there is one; runs
    // onValueChanged when it changed and `notify` is set.
    void setValue(float v, bool notify = true);
    void SetValue(float v) { setValue(v); }
    bool dragging() const { return dragging_; }

    static void reflect(ClassBuilder<Slider>& c);

protected:
    void onEnable() override;
    void update() override;
    void onDisable() override;

private:
    void show();
    float snapped(float v) const;

    bool dragging_ = false;
};

} // namespace engine
