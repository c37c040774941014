#pragma once
// Points the player at the on-screen controls: one pointer at a time, chosen by GameState
// (0..5) from a fixed table and applied again every frame. State 0 moves on to 1 when the
// horizontal movement input goes beyond ±10 (strictly); nothing here moves it further (the
// TutorialGuide does). Skipped entirely while DataCentre::isTutorialWatched is true.

#include "engine/engine.h"
#include "fpskit/player/player_controls.h"

namespace Vornhollow {

class TutorialScript : public engine::Behaviour {
    VH_COMPONENT(TutorialScript, engine::Behaviour)
public:
    engine::Ref<engine::GameObject> aimPointer;
    engine::Ref<engine::GameObject> zoomPointer;
    engine::Ref<engine::GameObject> firePointerLeft;
    engine::Ref<engine::GameObject> firePointerRight;
    engine::Ref<engine::GameObject> switchWeaponPointer;
    engine::Ref<engine::GameObject> joystickPointer;
    engine::Ref<engine::GameObject> jumpPointer;
    engine::Ref<fpskit::PlayerControls> inputControl;
    int GameState = 0;
    float touchxState = 0; // not used

    static void reflect(engine::ClassBuilder<TutorialScript>& c);

protected:
    void onEnable() override;
    void start() override;
    void update() override;

private:
    void showRow(int state);
};

// An empty companion of the tutorial's HUD.
class TutorialHUDScript : public engine::Behaviour {
    VH_COMPONENT(TutorialHUDScript, engine::Behaviour)
public:
    static void reflect(engine::ClassBuilder<TutorialHUDScript>&) {}
};

} // namespace Vornhollow
