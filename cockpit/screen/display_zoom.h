#pragma once
// A cockpit display that a tap or a click enlarges to most of the screen, and a second one (on
// it, on the dimmed screen around it, or Escape) puts back. On the display's panel, with a
// Button whose click calls Toggle. Enlarged, the panel moves into `overlay` (a canvas drawn
// over the displays, its first child the backdrop that dims the screen behind); the displays take
// turns: enlarging one puts back another.

#include "engine/engine.h"
#include "input/key_code.h"

namespace Rotavex::MFD {

class DisplayZoom : public engine::Behaviour {
    VH_COMPONENT(DisplayZoom, engine::Behaviour)
public:
    float enlargedHeight = 700;               // canvas units (of a 720 high screen) when enlarged
    float enlargedWidth = 1200;               // at most
    engine::Ref<engine::Transform> overlay;   // where an enlarged display is drawn
    engine::Ref<engine::GameObject> backdrop; // dims what is behind; its click puts the display back
    engine::KeyCode closeKey = engine::KeyCode::Escape;
    bool enlarged = false;

    void Toggle();
    void Enlarge();
    void Shrink();
    // Puts back whichever display is enlarged (the backdrop's click).
    void ShrinkAll() { shrinkAll(); }
    static void shrinkAll();

    static void reflect(engine::ClassBuilder<DisplayZoom>& c);

protected:
    void start() override;
    void update() override;

private:
    engine::Vector2 anchorMin_, anchorMax_, pivot_, position_;
    engine::Vector3 scale_{1, 1, 1};
    engine::Ref<engine::Transform> home_; // the parent it rests under
    bool rested_ = false;                 // the resting layout was taken
};

} // namespace Rotavex::MFD
