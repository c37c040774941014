#include "desktop/input/input_feed.h"

#include "input/input.h"
#include "ui/layout/hit_test.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine::desktop {

namespace {
constexpr float kDragRange = 0.25f; // a drag of a quarter of the window's height is full travel

Control key(SDL_Keycode code) {
    return {Control::Kind::Key, static_cast<int>(code)};
}
} // namespace

InputFeed::InputFeed(Bindings bindings) : bindings_(std::move(bindings)) {}

InputFeed::~InputFeed() {
    for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
}

void InputFeed::setWindowSize(int width, int height, int pixelWidth, int pixelHeight) {
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
    taps_.setWindowSize(width_, height_, pixelWidth, pixelHeight);
}

void InputFeed::hold(KeyCode k, bool down) {
    int& count = holds_[k];
    if (down && count++ == 0) Input::keyDown(k);
    if (!down && count > 0 && --count == 0) Input::keyUp(k);
}

void InputFeed::control(const Control& c, bool down) {
    if (c.kind != Control::Kind::Analog && c.kind != Control::Kind::Wheel) {
        if (state_.held.count(c.id()) == size_t(down)) return; // already so (key repeat, a lost event)
        if (down)
            state_.held.insert(c.id());
        else
            state_.held.erase(c.id());
    }
    if (down && c.kind != Control::Kind::Analog) Input::controlPressed(controlName(c));
    if (down && bindings_.isPause(c)) pauseAsked_ = true;
    if (c.kind == Control::Kind::Key)
        if (auto k = engineKeyOf(c.code); k && !bindings_.holdsThroughBinding(*k)) hold(*k, down);
    for (const KeyBinding& binding : bindings_.keys())
        if (std::find(binding.controls.begin(), binding.controls.end(), c) != binding.controls.end())
            hold(binding.key, down);
}

void InputFeed::analog(Analog source, float value) {
    const bool wasHeld = std::fabs(state_.value(source)) > 0.5f;
    state_.analog[static_cast<int>(source)] = value;
    const bool isHeld = std::fabs(value) > 0.5f;
    if (wasHeld != isHeld) control({Control::Kind::Analog, static_cast<int>(source)}, isHeld);
}

void InputFeed::pointer(const SDL_Event& e) {
    auto bottomUp = [&](int x, int y) { return taps_.toScreen({float(x), float(y)}); };
    // A finger that SDL hands over as the mouse is always a finger, captured or not.
    const Uint32 from = e.type == SDL_MOUSEMOTION  ? e.motion.which
                        : e.type == SDL_MOUSEWHEEL ? e.wheel.which
                                                   : e.button.which;
    const bool captured = captured_ && from != SDL_TOUCH_MOUSEID;
    switch (e.type) {
    case SDL_MOUSEMOTION:
        // A captured mouse points at nothing: its movement turns the view, counts as they come.
        if (captured) {
            turnCounts_ += Vector2{float(e.motion.xrel), float(-e.motion.yrel)};
        } else {
            Input::pointerMove(bottomUp(e.motion.x, e.motion.y));
        }
        state_.analog[int(Analog::MouseX)] += e.motion.xrel * bindings_.mouseSensitivity;
        state_.analog[int(Analog::MouseY)] -= e.motion.yrel * bindings_.mouseSensitivity;
        if (dragging_) {
            const float range = kDragRange * height_;
            analog(Analog::DragX, std::clamp((e.motion.x - dragFromX_) / range, -1.0f, 1.0f));
            analog(Analog::DragY, std::clamp((dragFromY_ - e.motion.y) / range, -1.0f, 1.0f));
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        const bool down = e.type == SDL_MOUSEBUTTONDOWN;
        const Vector2 at{float(e.button.x), float(e.button.y)};
        // A captured mouse (hidden, held for looking) points at nothing: its left button only
        // fires, so a hidden pointer over the stick or a button neither presses it nor stops the
        // look. A free one is a finger: it fires only where no canvas widget takes the press (a
        // press on the stick, the aiming area or a button never fires).
        if (e.button.button == SDL_BUTTON_LEFT) {
            const Control left{Control::Kind::MouseButton, SDL_BUTTON_LEFT};
            if (down) {
                leftActs_ = captured || !topmostWidgetAt(taps_.toCanvas(at));
                if (leftActs_) {
                    control(left, true);
                } else {
                    Input::controlPressed(controlName(left)); // a control that rebinds still hears it
                }
            } else if (leftActs_) {
                leftActs_ = false;
                control(left, false);
            }
            if (down && !captured) {
                pointerPressed_ = true;
                Input::pointerDown(bottomUp(e.button.x, e.button.y));
                taps_.press(at);
                pressUndecided_ = true;
                beforePressX_ = state_.value(Analog::MouseX);
                beforePressY_ = state_.value(Analog::MouseY);
            } else if (!down && pointerPressed_) {
                pointerPressed_ = false;
                Input::pointerUp();
                taps_.release(at);
            }
        }
        if (e.button.button == SDL_BUTTON_RIGHT) {
            dragging_ = down;
            dragFromX_ = at.x;
            dragFromY_ = at.y;
            if (!down) {
                analog(Analog::DragX, 0);
                analog(Analog::DragY, 0);
            }
        }
        if (e.button.button != SDL_BUTTON_LEFT) control({Control::Kind::MouseButton, e.button.button}, down);
        break;
    }
    case SDL_MOUSEWHEEL:
        if (e.wheel.y != 0) {
            const Control notch{Control::Kind::Wheel, e.wheel.y > 0 ? 1 : -1};
            control(notch, true); // a notch is a press: down and up in one go
            control(notch, false);
        }
        break;
    default:
        break;
    }
}

// SDL turns the first finger down into the mouse (its taps press buttons as clicks do); every
// further finger held with it is a pointer of its own, so a stick, the look area and the fire
// button can be held together.
void InputFeed::finger(const SDL_Event& e) {
    touchSeen_ = true;
    const long long id = static_cast<long long>(e.tfinger.fingerId);
    const Vector2 at =
        taps_.toScreen({e.tfinger.x * static_cast<float>(width_), e.tfinger.y * static_cast<float>(height_)});
    switch (e.type) {
    case SDL_FINGERDOWN:
        if (mouseFinger_ < 0) { // as SDL picks the finger it moves the mouse with
            mouseFinger_ = id;
        } else {
            const int pointer = nextPointer_++;
            fingers_[id] = pointer;
            Input::pointerDown(pointer, at);
        }
        break;
    case SDL_FINGERMOTION:
        if (auto it = fingers_.find(id); it != fingers_.end()) Input::pointerMove(it->second, at);
        break;
    case SDL_FINGERUP:
        if (id == mouseFinger_) {
            mouseFinger_ = -1;
        } else if (auto it = fingers_.find(id); it != fingers_.end()) {
            Input::pointerUp(it->second);
            fingers_.erase(it);
        }
        break;
    default:
        break;
    }
}

void InputFeed::handle(const SDL_Event& e) {
    switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        if (!e.key.repeat) control(key(e.key.keysym.sym), e.type == SDL_KEYDOWN);
        break;
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL:
        pointer(e);
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        finger(e);
        break;
    case SDL_CONTROLLERDEVICEADDED:
        if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which))
            pads_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        if (auto it = pads_.find(e.cdevice.which); it != pads_.end()) {
            SDL_GameControllerClose(it->second);
            pads_.erase(it);
            releaseAll(); // whatever the pad held is let go
        }
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        control({Control::Kind::PadButton, e.cbutton.button}, e.type == SDL_CONTROLLERBUTTONDOWN);
        break;
    case SDL_CONTROLLERAXISMOTION: {
        float v = std::clamp(e.caxis.value / 32767.0f, -1.0f, 1.0f);
        const float dead = bindings_.deadZone;
        v = std::fabs(v) <= dead ? 0.0f : std::copysign((std::fabs(v) - dead) / (1.0f - dead), v);
        switch (e.caxis.axis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
            analog(Analog::PadLeftX, v);
            break;
        case SDL_CONTROLLER_AXIS_LEFTY:
            analog(Analog::PadLeftY, -v);
            break; // SDL's y points down
        case SDL_CONTROLLER_AXIS_RIGHTX:
            analog(Analog::PadRightX, v);
            break;
        case SDL_CONTROLLER_AXIS_RIGHTY:
            analog(Analog::PadRightY, -v);
            break;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
            analog(Analog::PadLeftTrigger, v);
            break;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
            analog(Analog::PadRightTrigger, v);
            break;
        default:
            break;
        }
        break;
    }
    default:
        break;
    }
}

// The mouse looks unless the pointer holds a canvas control. What it moved after a press the
// canvas has not seen yet is held back a frame, and given to the look if no control takes the
// press; what it moved before the press counts at once.
void InputFeed::keepMouseOffControls() {
    float& x = state_.analog[int(Analog::MouseX)];
    float& y = state_.analog[int(Analog::MouseY)];
    const bool fresh = pressUndecided_;
    pressUndecided_ = false;
    float laterX = 0, laterY = 0;
    if (fresh) {
        laterX = x - beforePressX_;
        laterY = y - beforePressY_;
        x = beforePressX_;
        y = beforePressY_;
    }
    if (pointerPressed_ && (taps_.pressing() || Input::pointerClaimed())) {
        if (!fresh) x = y = 0;
        heldBackX_ = heldBackY_ = 0;
        return;
    }
    x += heldBackX_;
    y += heldBackY_;
    heldBackX_ = heldBackY_ = 0;
    if (fresh && pointerPressed_) {
        heldBackX_ = laterX;
        heldBackY_ = laterY;
    } else {
        x += laterX;
        y += laterY;
    }
}

void InputFeed::beforeFrame(float seconds) {
    keepMouseOffControls();
    // A captured mouse's counts turn the view directly; smoothing, if any, averages over frames.
    const float perCount = bindings_.mouseDegreesPerCount * bindings_.mouseLookSensitivity;
    Vector2 turn{turnCounts_.x * perCount, turnCounts_.y * perCount * (bindings_.invertY ? -1.0f : 1.0f)};
    turnCounts_ = {};
    const float keep = bindings_.mouseSmoothing;
    if (keep > 0) {
        // What the smoothing holds back comes later: the view ends where the mouse sent it.
        const Vector2 owed = smoothingOwed_ + turn;
        turn = owed * (1 - keep);
        smoothingOwed_ = owed - turn;
    } else {
        smoothingOwed_ = {};
    }
    if (turn.x != 0 || turn.y != 0) Input::addLookTurn(turn);
    // The mouse moved so many pixels since the last frame: as a rate, like a stick's.
    const float perSecond = seconds > 0 ? 1.0f / seconds : 0.0f;
    state_.analog[int(Analog::MouseX)] *= perSecond;
    state_.analog[int(Analog::MouseY)] *= perSecond;
    // An axis is written when its value changes, so an on-screen stick that sets the same axis
    // keeps it while the keys rest; controls start at rest, so an axis set before the first
    // frame (a script's) is kept too.
    for (const AxisBinding& binding : bindings_.axes()) {
        float value = axisValue(binding, state_);
        if (binding.role != BindingDefault::None) value *= bindings_.padLookSensitivity;
        if (binding.role == BindingDefault::LookY && bindings_.invertY) value = -value;
        float& written = written_.try_emplace(binding.axis, 0.0f).first->second;
        if (written != value) Input::setAxis(binding.axis, value);
        written = value;
    }
    state_.analog[int(Analog::MouseX)] = 0; // movement counts once
    state_.analog[int(Analog::MouseY)] = 0;
}

void InputFeed::releaseAll() {
    for (auto& [k, count] : holds_)
        if (count > 0) Input::keyUp(k);
    holds_.clear();
    state_ = ControlState{};
    dragging_ = false;
    pointerPressed_ = false;
    pressUndecided_ = false;
    leftActs_ = false;
    heldBackX_ = heldBackY_ = 0;
    turnCounts_ = smoothingOwed_ = {};
    taps_.cancel();
    if (Input::GetPointer()) Input::pointerUp();
    for (const auto& [finger, pointer] : fingers_) Input::pointerUp(pointer);
    fingers_.clear();
    mouseFinger_ = -1;
    for (const AxisBinding& binding : bindings_.axes()) Input::setAxis(binding.axis, 0);
    written_.clear();
}

// The held pointer, its taps and its drags stay: a slider being dragged keeps its pointer while
// the setting it changes makes the host read the bindings again.
void InputFeed::setBindings(Bindings bindings) {
    if (bindings.source() == bindings_.source()) { // only a sensitivity or the like changed
        bindings_ = std::move(bindings);
        return;
    }
    for (auto& [k, count] : holds_)
        if (count > 0) Input::keyUp(k);
    holds_.clear();
    state_.held.clear();
    leftActs_ = false;
    for (const AxisBinding& binding : bindings_.axes()) Input::setAxis(binding.axis, 0);
    written_.clear();
    bindings_ = std::move(bindings);
}

bool InputFeed::takePauseRequest() {
    const bool asked = pauseAsked_;
    pauseAsked_ = false;
    return asked;
}

} // namespace engine::desktop
