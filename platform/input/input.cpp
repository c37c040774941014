#include "input/input.h"

#include "engine/world/world.h"

#include <bitset>
#include <map>
#include <string>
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
    bool pointerClaimed = false;
    Vector2 pointer;
    Vector2 turn, queuedTurn;
    std::string pressedControl, queuedControl;
};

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
        s.pointerClaimed = false;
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
    s.turn = s.queuedTurn;
    s.queuedTurn = {};
    s.pressedControl = std::move(s.queuedControl);
    s.queuedControl.clear();
}

// A world's input: what sources fed it, latched at the start of every frame of that world.
class InputSystem : public WorldSystem {
public:
    explicit InputSystem(World&) {}
    void beginFrame() override { latch(state); }
    State state;
};

// The current world's input, for the queries: nothing is pressed before a source fed it.
const State& reading() {
    static const State none;
    World* world = World::current();
    const InputSystem* system = world ? world->findService<InputSystem>() : nullptr;
    return system ? system->state : none;
}

// The current world's input, for the sources; without a world what they feed is dropped.
State* feeding() {
    World* world = World::current();
    return world ? &world->service<InputSystem>().state : nullptr;
}
} // namespace

bool Input::GetKeyDown(KeyCode key) {
    return reading().down.test(slot(key));
}
bool Input::GetKey(KeyCode key) {
    return reading().held.test(slot(key));
}
bool Input::GetKeyUp(KeyCode key) {
    return reading().up.test(slot(key));
}

float Input::GetAxis(std::string_view name) {
    const auto& axes = reading().axes;
    auto it = axes.find(name);
    return it == axes.end() ? 0.0f : it->second;
}

bool Input::GetPointerDown() {
    return reading().pointerDownNow;
}
bool Input::GetPointer() {
    return reading().pointerHeld;
}
Vector2 Input::pointerPosition() {
    return reading().pointer;
}
bool Input::pointerClaimed() {
    return reading().pointerClaimed;
}

Vector2 Input::lookTurn() {
    return reading().turn;
}
const std::string& Input::pressedControl() {
    return reading().pressedControl;
}

void Input::pressKey(KeyCode key) {
    if (State* s = feeding()) s->pressed.push_back(key);
}

void Input::keyDown(KeyCode key) {
    if (State* s = feeding()) s->queued.push_back({key, true});
}

void Input::keyUp(KeyCode key) {
    if (State* s = feeding()) s->queued.push_back({key, false});
}

void Input::setAxis(std::string_view name, float value) {
    if (State* s = feeding()) s->axes[std::string(name)] = value;
}

void Input::pressPointer(Vector2 position) {
    if (State* s = feeding()) {
        s->pointer = position;
        s->pointerQueuedDown = true;
        s->pointerQueuedUp = true;
    }
}

void Input::pointerDown(Vector2 position) {
    if (State* s = feeding()) {
        s->pointer = position;
        s->pointerQueuedDown = true;
    }
}

void Input::pointerUp() {
    if (State* s = feeding()) s->pointerQueuedUp = true;
}
void Input::pointerMove(Vector2 position) {
    if (State* s = feeding()) s->pointer = position;
}

void Input::claimPointer() {
    if (State* s = feeding(); s && s->pointerHeld) s->pointerClaimed = true;
}

void Input::addLookTurn(Vector2 degrees) {
    if (State* s = feeding()) s->queuedTurn = s->queuedTurn + degrees;
}

void Input::controlPressed(std::string_view name) {
    if (State* s = feeding()) s->queuedControl = std::string(name);
}

void Input::reset() {
    if (State* s = feeding()) *s = State{};
}

} // namespace engine
