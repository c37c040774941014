#include "input/input.h"

#include "engine/world/world.h"

#include <algorithm>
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
    // The primary pointer first (id 0), then the further fingers in the order they came down.
    std::vector<Pointer> pointers{Pointer{}};
    Vector2 turn, queuedTurn;
    std::string pressedControl, queuedControl;
};

Pointer* find(State& s, int id) {
    auto it =
        std::find_if(s.pointers.begin(), s.pointers.end(), [id](const Pointer& p) { return p.id == id; });
    return it == s.pointers.end() ? nullptr : &*it;
}
const Pointer* find(const State& s, int id) {
    return find(const_cast<State&>(s), id);
}
// The pointer fed by id, made when a finger first comes down.
Pointer* feed(State& s, int id) {
    if (Pointer* p = find(s, id)) return p;
    s.pointers.push_back(Pointer{});
    s.pointers.back().id = id;
    return &s.pointers.back();
}

void latch(Pointer& p) {
    p.downNow = false;
    if (p.releaseNextFrame) {
        p.held = false;
        p.releaseNextFrame = false;
        p.claimed = false;
    }
    if (p.queuedDown) {
        p.downNow = !p.held;
        p.held = true;
        p.queuedDown = false;
    }
    if (p.queuedUp) {
        p.releaseNextFrame = true;
        p.queuedUp = false;
    }
}

size_t slot(KeyCode key) {
    const auto code = static_cast<size_t>(key);
    return code < kKeys ? code : 0;
}

// Turns what was fed since the last frame into this frame's state.
void latch(State& s) {
    s.down.reset();
    s.up.reset();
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
    for (Pointer& p : s.pointers) latch(p);
    // A finger gone since the last frame leaves the list; the primary pointer stays.
    std::erase_if(s.pointers, [](const Pointer& p) { return p.id != 0 && !p.held && !p.queuedDown; });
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
    return reading().pointers.front().downNow;
}
bool Input::GetPointer() {
    return reading().pointers.front().held;
}
Vector2 Input::pointerPosition() {
    return reading().pointers.front().position;
}
bool Input::pointerClaimed() {
    return reading().pointers.front().claimed;
}
const std::vector<Pointer>& Input::pointers() {
    return reading().pointers;
}
const Pointer* Input::pointer(int id) {
    return find(reading(), id);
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
        Pointer& p = s->pointers.front();
        p.position = position;
        p.queuedDown = true;
        p.queuedUp = true;
    }
}

void Input::pointerDown(Vector2 position) {
    pointerDown(0, position);
}
void Input::pointerUp() {
    pointerUp(0);
}
void Input::pointerMove(Vector2 position) {
    pointerMove(0, position);
}
void Input::claimPointer() {
    claimPointer(0);
}

void Input::pointerDown(int id, Vector2 position) {
    if (State* s = feeding()) {
        Pointer* p = feed(*s, id);
        p->position = position;
        p->queuedDown = true;
    }
}
void Input::pointerUp(int id) {
    if (State* s = feeding())
        if (Pointer* p = find(*s, id)) p->queuedUp = true;
}
void Input::pointerMove(int id, Vector2 position) {
    if (State* s = feeding())
        if (Pointer* p = find(*s, id)) p->position = position;
}
void Input::claimPointer(int id) {
    if (State* s = feeding())
        if (Pointer* p = find(*s, id); p && p->held) p->claimed = true;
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
