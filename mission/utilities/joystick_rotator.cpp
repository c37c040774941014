/*
 * Sets the playback speed of the animator on `walk` at each update, from the sprint flag of the
 * first player motor found at awake.
 */
#include "mission/utilities/joystick_rotator.h"

#include "ui/animation/animator.h"

namespace Vornhollow {

void JoystickRotator::awake() {
    fpswalker = engine::World::current()->findFirst<fpskit::PlayerMotor>();
}

void JoystickRotator::update() {
    engine::GameObject* object = walk.get();
    engine::Animator* animator = object ? object->getComponent<engine::Animator>() : nullptr;
    if (!animator) return;
    // A missing motor counts as not sprinting, so the speed is then 0.5.
    const fpskit::PlayerMotor* motor = fpswalker.get();
    animator->speed = motor && motor->sprinting ? 5.0f : 0.5f;
}

void JoystickRotator::reflect(engine::ClassBuilder<JoystickRotator>& c) {
    c.field("fpswalker", &JoystickRotator::fpswalker)
        .field("walk", &JoystickRotator::walk)
        .field("run", &JoystickRotator::run);
}

} // namespace Vornhollow
