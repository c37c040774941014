#pragma once
// Plays the walk animation (the animation state machine on `walk`) fast while the player
// sprints and slowly otherwise.

#include "engine/engine.h"
#include "fpskit/player/player_motor.h"

namespace Vornhollow {

class JoystickRotator : public engine::Behaviour {
    VH_COMPONENT(JoystickRotator, engine::Behaviour)
public:
    engine::Ref<fpskit::PlayerMotor> fpswalker;
    engine::Ref<engine::GameObject> walk;
    engine::Ref<engine::GameObject> run; // not used

    static void reflect(engine::ClassBuilder<JoystickRotator>& c);

protected:
    void awake() override;
    void update() override;
};

} // namespace Vornhollow
