/*
 * Shows the pointer that belongs to the current tutorial state, looked up in a fixed table. start
 * finds the player controls and sets the state to 0; update then applies the state's row and, in
 * state 0 alone, reads the movement input. GameState is public, so a value written from outside
 * takes effect at the next update.
 */
#include "mission/tutorial/tutorial_script.h"

#include "shell/scene_objects.h"
#include "storage/data_centre.h"

#include <array>

namespace Vornhollow {

namespace {
// Which pointer each state shows, in the order aim, zoom, fire left, fire right, switch
// weapon, joystick, jump. The left fire and jump pointers are shown in no state.
constexpr std::array<std::array<bool, 7>, 6> kRows = {{
    {true, false, false, false, false, false, false},
    {false, false, false, false, false, true, false},
    {false, true, false, false, false, false, false},
    {false, false, false, true, false, false, false},
    {false, false, false, false, true, false, false},
    {false, false, false, false, false, true, false},
}};
} // namespace

// Clears pointers left on from an earlier activation. update cannot do this once the tutorial is
// watched, because it returns before touching them.
void TutorialScript::onEnable() {
    showRow(-1);
}

void TutorialScript::start() {
    // Replaces whatever inputControl held, including a value set through its reflected field.
    inputControl = engine::World::current()->findFirst<fpskit::PlayerControls>();
    GameState = 0;
}

void TutorialScript::update() {
    if (DataCentre::isTutorialWatched) return;
    // A state outside 0 to 5 skips the call, so the last row shown stays on screen.
    if (GameState >= 0 && GameState < static_cast<int>(kRows.size())) showRow(GameState);
    if (GameState != 0) return;
    if (fpskit::PlayerControls* controls = inputControl.get()) {
        controls->poll();
        // 10 and -10 stay in state 0, while 10.5 and -10.5 move on. Row 0 has already been applied
        // in this pass, so row 1 appears at the next update.
        if (controls->moveX > 10 || controls->moveX < -10) GameState = 1;
    }
}

// Row `state` of the table; any other value hides every pointer.
void TutorialScript::showRow(int state) {
    // Must keep the column order of kRows, since one index picks both the pointer and its flag:
    // row 2 is true at index 1, which is zoomPointer.
    const std::array<const engine::Ref<engine::GameObject>*, 7> pointers = {
        &aimPointer,          &zoomPointer,     &firePointerLeft, &firePointerRight,
        &switchWeaponPointer, &joystickPointer, &jumpPointer};
    const bool inTable = state >= 0 && state < static_cast<int>(kRows.size());
    for (size_t i = 0; i < pointers.size(); ++i)
        setActive(*pointers[i], inTable && kRows[static_cast<size_t>(state)][i]);
}

void TutorialScript::reflect(engine::ClassBuilder<TutorialScript>& c) {
    c.field("aimPointer", &TutorialScript::aimPointer)
        .field("zoomPointer", &TutorialScript::zoomPointer)
        .field("firePointerLeft", &TutorialScript::firePointerLeft)
        .field("firePointerRight", &TutorialScript::firePointerRight)
        .field("switchWeaponPointer", &TutorialScript::switchWeaponPointer)
        .field("joystickPointer", &TutorialScript::joystickPointer)
        .field("jumpPointer", &TutorialScript::jumpPointer)
        .field("inputControl", &TutorialScript::inputControl)
        .field("GameState", &TutorialScript::GameState)
        .field("touchxState", &TutorialScript::touchxState);
}

} // namespace Vornhollow
