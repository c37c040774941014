#pragma once
// HudLayoutEditor, beside a HudLayout holding look-alikes of the HUD's controls (the same names,
// anchors, places and sizes), lets the player drag them and size the one chosen with a slider;
// every change is written to the settings at once and saved when let go. No control may cover
// another or leave the screen: while a drag or a size would, `warningText` says so, and when
// it is let go there the control goes back to where it was before ("JUMP WENT BACK: IT WOULD
// COVER FIRE RIGHT"), so a player cannot hide a control.
//
//   {"type": "HudLayoutEditor", "sizeSlider": {"ref": "LayoutSize", "component": "Slider"},
//    "chosenText": {"ref": "LayoutChosen", "component": "Text"}, "frame": {"ref": "LayoutFrame"},
//    "warningText": {"ref": "LayoutWarning", "component": "Text"}}

#include "ui/touch/hud_layout.h"

#include <string>

namespace engine {

class Slider;
class Text;

class HudLayoutEditor : public Behaviour {
    VH_COMPONENT(HudLayoutEditor, Behaviour)
public:
    Ref<Slider> sizeSlider;   // the chosen control's SCALE
    Ref<Text> chosenText;     // its name
    Ref<RectTransform> frame; // drawn round the chosen one
    Ref<Text> warningText;    // what a move or a size would cover, or why it went back

    // A control's name for the player: its object's name in words ("FireRight": "FIRE RIGHT",
    // "PauseButton": "PAUSE").
    static std::string displayName(const std::string& objectName);

    void ResizeChosen(); // the slider's onValueChanged
    void ResetAll();     // every control back where the scene put it

    static void reflect(ClassBuilder<HudLayoutEditor>& c);

protected:
    void onEnable() override;
    void update() override;

private:
    HudLayout* layout() const;
    void choose(int index);
    void showFrame();
    // What is wrong with a control where it is now: the index of another it covers, or one of
    // these.
    static constexpr int kNoFault = -1, kOffScreen = -2;
    int faultOf(int index) const;
    std::string nameOf(int index) const;
    std::string wouldDo(int fault) const; // "COVER FIRE RIGHT", "LEAVE THE SCREEN"
    // Ends a drag or a size: back to where the gesture began if it ended at a fault; saved.
    void settle();
    void warn(const std::string& text);

    int chosen_ = -1;
    bool dragging_ = false, resizing_ = false;
    Vector2 grabbedAt_;   // canvas point where the drag began
    Vector2 grabbedFrom_; // the control's offset then
    HudPlacement kept_;   // the chosen control's placement before the gesture
};

} // namespace engine
