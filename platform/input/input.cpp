#include "input/input.h"

#include "engine/world/world.h"

#include <bitset>
#include <map>
#include <vector>

namespace engine {

namespace {
constexpr size_t kKeys = 512;

struct State {
    std::bitset<kKeys> held, down, up;
    std::vector<std::pair<KeyCode, bool>> queued; // key, true for down
    std::vector<KeyCode> pressed;                 // pressKey: down at the next latch, up at the one after
    std::vector<KeyCode> releaseNextFrame;        // keys pressed at the last latch
    std::map<std::string, float, std::less<>> axes;
    bool pointerHeld = false, pointerDownNow = false, pointerQueuedDown = false, pointerQueuedUp = false;
    bool pointerReleaseNextFrame = false;
    Vector2 pointer;
    int latchedFrame = -1;
};

State& state() {
    static State s;
    return s;
}

size_t slot(KeyCode key) {
    const auto code = static_cast<size_t>(key);
    return code < kKeys ? code : 0;
}

// Turns what was fed since the last frame into this frame's state.
void latch(State& s) {
    s.down.reset();
    s.up.reset();
    s.pointerDownNow = false;
    for (KeyCode key : s.releaseNextFrame) {
        s.held.reset(slot(key));
        s.up.set(slot(key));
    }
    s.releaseNextFrame.clear();
    for (auto [key, isDown] : s.queued) {
        if (isDown) {
            if (!s.held.test(slot(key))) s.down.set(slot(key));
            s.held.set(slot(key));
        } else if (s.held.test(slot(key))) {
            s.held.reset(slot(key));
            s.up.set(slot(key));
        }
    }
    s.queued.clear();
    for (KeyCode key : s.pressed) {
        if (!s.held.test(slot(key))) s.down.set(slot(key));
        s.held.set(slot(key));
        s.releaseNextFrame.push_back(key);
    }
    s.pressed.clear();
    if (s.pointerReleaseNextFrame) {
        s.pointerHeld = false;
        s.pointerReleaseNextFrame = false;
    }
    if (s.pointerQueuedDown) {
        s.pointerDownNow = !s.pointerHeld;
        s.pointerHeld = true;
        s.pointerQueuedDown = false;
    }
    if (s.pointerQueuedUp) {
        s.pointerReleaseNextFrame = true;
        s.pointerQueuedUp = false;
    }
}

// Latches at the start of every frame of the world it belongs to.
class InputSystem : public WorldSystem {
public:
    explicit InputSystem(World&) {}
    void beginFrame() override {
        State& s = state();
        s.latchedFrame = Time::frameCount();
        latch(s);
    }
};

void ensureSystem() {
    if (World* world = World::current()) world->service<InputSystem>();
}
} // namespace

bool Input::GetKeyDown(KeyCode key) {
    return state().down.test(slot(key));
}
bool Input::GetKey(KeyCode key) {
    return state().held.test(slot(key));
}
bool Input::GetKeyUp(KeyCode key) {
    return state().up.test(slot(key));
}

float Input::GetAxis(std::string_view name) {
    auto& axes = state().axes;
    auto it = axes.find(name);
    return it == axes.end() ? 0.0f : it->second;
}

bool Input::GetPointerDown() {
    return state().pointerDownNow;
}
bool Input::GetPointer() {
    return state().pointerHeld;
}
Vector2 Input::pointerPosition() {
    return state().pointer;
}

void Input::pressKey(KeyCode key) {
    ensureSystem();
    state().pressed.push_back(key);
}

void Input::keyDown(KeyCode key) {
    ensureSystem();
    state().queued.push_back({key, true});
}

void Input::keyUp(KeyCode key) {
    ensureSystem();
    state().queued.push_back({key, false});
}

void Input::setAxis(std::string_view name, float value) {
    state().axes[std::string(name)] = value;
}

void Input::pressPointer(Vector2 position) {
    ensureSystem();
    State& s = state();
    s.pointer = position;
    s.pointerQueuedDown = true;
    s.pointerQueuedUp = true;
}

void Input::pointerDown(Vector2 position) {
    ensureSystem();
    state().pointer = position;
    state().pointerQueuedDown = true;
}

void Input::pointerUp() {
    state().pointerQueuedUp = true;
}
void Input::pointerMove(Vector2 position) {
    state().pointer = position;
}

void Input::reset() {
    state() = State{};
}

} // namespace engine
