#pragma once
// Taps on the canvases' buttons with the mouse or a finger: a press and a release over the same
// button click it, as a tap does on a phone. The press lands on the topmost widget under the
// pointer and goes up to the nearest Button above it (a picture on a button presses the
// button; a lock icon with a Button of its own takes the tap and does nothing).
//
// Window points are in window coordinates from the top left (what mouse events carry; on a
// high-density display a point is several pixels). They reach canvas space as the topmost
// screen-overlay canvas is drawn (ui/layout/screen_point.h).

#include "engine/math/vector2.h"
#include "engine/object/ref.h"

namespace engine {
class Button;
class GameObject;
} // namespace engine

namespace engine::desktop {

class PointerTaps {
public:
    void setWindowSize(int width, int height, int pixelWidth, int pixelHeight);
    // The screen point (pixels from the bottom left, as the input package has it) of a window point.
    Vector2 toScreen(Vector2 windowPoint) const;
    Vector2 toCanvas(Vector2 windowPoint) const;
    Vector2 toWindow(Vector2 canvasPoint) const;

    void press(Vector2 windowPoint);
    // The button clicked, or null when the release was not over the pressed button.
    Button* release(Vector2 windowPoint);
    void cancel() { pressed_ = nullptr; }
    bool pressing() const; // a button is held down

    // The Button a tap at the point would reach, or null.
    static Button* buttonAt(Vector2 canvasPoint);

private:
    Ref<Button> pressed_;
    int width_ = 1, height_ = 1, pixelWidth_ = 1, pixelHeight_ = 1;
};

} // namespace engine::desktop
