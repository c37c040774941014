#pragma once
// Feeds the input package from the window's events: keys, the mouse, a finger (SDL gives
// touches to us as the mouse) and game controllers. Every key the engine names reaches the
// game as itself; the bindings add axes and hold keys from other controls. The left mouse
// button (or a finger) is the primary pointer and taps the canvases' buttons. While it holds a
// canvas control (a button, an on-screen stick, a look area: Input::pointerClaimed) the mouse's
// movement does not turn the view; its movement after a press waits a frame for the canvas to
// say whether the press is a control's.
//
// Pointer positions go to the input package in the screen's pixels from the bottom left.

#include "desktop/input/bindings.h"
#include "desktop/input/pointer_taps.h"
#include "engine/math/vector2.h"

#include <map>
#include <vector>

union SDL_Event;
struct _SDL_GameController;

namespace engine::desktop {

class InputFeed {
public:
    explicit InputFeed(Bindings bindings);
    ~InputFeed();
    InputFeed(const InputFeed&) = delete;
    InputFeed& operator=(const InputFeed&) = delete;

    // The window's size in its coordinates (what mouse events carry) and in pixels.
    void setWindowSize(int width, int height, int pixelWidth, int pixelHeight);
    // One event; taps on buttons click them at once, as the runner's press does.
    void handle(const SDL_Event& event);
    // Before each frame of `seconds`: every axis from what is held and how fast the mouse moved
    // since the last frame.
    void beforeFrame(float seconds);
    // Lets go of everything (the window lost focus): held keys go up, axes return to 0.
    void releaseAll();

    // New bindings (the settings changed): what was held is let go first.
    void setBindings(Bindings bindings);
    // The mouse is held and hidden for looking (SDL's relative mode): its movement turns the
    // view directly and its left button only fires; free, it is a finger on the canvases.
    void setCaptured(bool captured) { captured_ = captured; }
    // A finger has touched the screen: a touch screen, where the mouse is never captured.
    bool touchSeen() const { return touchSeen_; }
    // Whether a pause control ("input.pause") went down since the last call.
    bool takePauseRequest();

    PointerTaps& taps() { return taps_; }
    const ControlState& state() const { return state_; }
    const Bindings& bindings() const { return bindings_; }

private:
    void control(const Control& control, bool down);
    void hold(KeyCode key, bool down);
    void analog(Analog source, float value);
    void pointer(const SDL_Event& event);
    void finger(const SDL_Event& event);
    void keepMouseOffControls();

    Bindings bindings_;
    ControlState state_;
    PointerTaps taps_;
    std::map<KeyCode, int> holds_;             // how many controls hold each engine key
    std::map<std::string, float> written_;     // each axis\'s value as last written
    std::map<int, _SDL_GameController*> pads_; // by joystick instance
    int width_ = 1, height_ = 1;
    float dragFromX_ = 0, dragFromY_ = 0;
    bool dragging_ = false;
    bool pointerPressed_ = false;               // the left button is the pointer (pressed while not captured)
    bool pressUndecided_ = false;               // the left button went down; the canvas has not seen it yet
    float beforePressX_ = 0, beforePressY_ = 0; // the mouse's movement this frame up to the press
    float heldBackX_ = 0, heldBackY_ = 0;
    bool captured_ = false;
    bool touchSeen_ = false;
    bool leftActs_ = false;   // the left button's press went to its bindings (it fires)
    bool pauseAsked_ = false; // a pause control went down
    Vector2 turnCounts_;      // a captured mouse's counts since the last frame, y up
    Vector2 smoothingOwed_;   // degrees the smoothing has yet to turn
    // SDL's fingers by id: the one SDL turns into the mouse (-1: none down), and each further one
    // held with it, as the input package's pointer id.
    long long mouseFinger_ = -1;
    std::map<long long, int> fingers_;
    int nextPointer_ = 1;
};

} // namespace engine::desktop
