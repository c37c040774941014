#pragma once
// The touch-input package: named virtual axes, "key went down this frame" by key code and
// "primary pointer went down this frame". Sources feed it (the headless runner's commands now,
// keyboard, mouse and touch in the desktop build); what they feed shows from the next frame on.
// The state belongs to the current world: a new world starts with nothing pressed, and without
// a world the queries answer nothing pressed and what sources feed is dropped.

#include "engine/math/vector2.h"
#include "input/key_code.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A pointer: the primary one (id 0: the mouse, or the first finger on a touch screen) or one more
// finger held with it (ids of the source's choosing, never 0), so a stick, a look area and a fire
// button can be held together.
struct Pointer {
    int id = 0;
    Vector2 position;     // screen pixels from the bottom left
    bool downNow = false; // went down this frame
    bool held = false;
    bool claimed = false; // a canvas control took its press
    // The source's side, latched at the start of the next frame.
    bool queuedDown = false, queuedUp = false, releaseNextFrame = false;
};

class Input {
public:
    // Queries, answered for the current frame.
    static bool GetKeyDown(KeyCode key);         // went down this frame
    static bool GetKey(KeyCode key);             // held
    static bool GetKeyUp(KeyCode key);           // went up this frame
    static float GetAxis(std::string_view name); // 0 for an axis nobody has set
    static bool GetPointerDown();                // the primary pointer went down this frame
    static bool GetPointer();                    // the primary pointer is held
    static Vector2 pointerPosition();
    // A canvas control (an on-screen stick, a held button, a look area) holds the primary
    // pointer: the mouse's own movement must not turn the view as well.
    static bool pointerClaimed();
    // How far a pointer held for looking (a captured mouse) turned the view, in degrees (x to
    // the right, y up), since the frame before: the view follows it directly, at no rate.
    static Vector2 lookTurn();
    // The name of a control a source saw pressed (a key, a mouse or controller button, by its
    // binding name: "F", "MouseLeft", "PadA"), for a control that rebinds; "" when none.
    static const std::string& pressedControl();
    // Every pointer, the primary one first. A finger is listed from when a source feeds it (held
    // from the next frame); let go, it is still held in the next frame and gone in the one after.
    static const std::vector<Pointer>& pointers();
    static const Pointer* pointer(int id); // null when that pointer is not down

    // Sources.
    static void pressKey(KeyCode key); // down in the next frame, up in the one after
    static void keyDown(KeyCode key);  // held from the next frame until keyUp
    static void keyUp(KeyCode key);
    static void setAxis(std::string_view name, float value); // from now on
    static void pressPointer(Vector2 position = {});
    static void pointerDown(Vector2 position);
    static void pointerUp();
    static void pointerMove(Vector2 position);
    // Called by a control that takes the primary pointer's press; the claim holds, from at
    // once, until the pointer goes up.
    static void claimPointer();
    static void addLookTurn(Vector2 degrees); // added up until the next frame reads it
    static void controlPressed(std::string_view name);
    // The same for any pointer by id: a further finger comes down, moves, goes up, is claimed.
    static void pointerDown(int id, Vector2 position);
    static void pointerMove(int id, Vector2 position);
    static void pointerUp(int id);
    static void claimPointer(int id);

    // Clears every key, axis and pointer state of the current world.
    static void reset();
};

} // namespace engine
