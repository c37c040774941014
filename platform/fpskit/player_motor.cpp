/*
 * Places the player's object, supplies the transform that serves as its eye, and lists the motor's
 * settings and state for the class builder. WeaponManager takes both the origin of shots and the
 * camera to zoom from eye, so changing head moves the two together.
 */
#include "fpskit/player_motor.h"

#include "fpskit/player_vitals.h"
#include "physics/physics.h"

namespace fpskit {

struct PlayerMotor::Capsule {};

int PlayerMotor::Move(engine::Vector3) {
    return CollisionFlags::None;
}

// The velocity is cleared with the move, so speed gathered at the old place does not carry over to
// the new one.
void PlayerMotor::Teleport(engine::Vector3 feet) {
    transform().setPosition(feet);
    velocity = {};
}

// Without a head the object's own transform serves, so the caller has a usable reference in both
// cases.
engine::Transform& PlayerMotor::eye() const {
    return head ? *head : transform();
}

void PlayerMotor::awake() {}
void PlayerMotor::update() {}

void PlayerMotor::reflect(engine::ClassBuilder<PlayerMotor>& c) {
    c.field("walkSpeed", &PlayerMotor::walkSpeed)
        .field("runSpeed", &PlayerMotor::runSpeed)
        .field("acceleration", &PlayerMotor::acceleration)
        .field("airControl", &PlayerMotor::airControl)
        .field("jumpSpeed", &PlayerMotor::jumpSpeed)
        .field("gravityScale", &PlayerMotor::gravityScale)
        .field("stepOffset", &PlayerMotor::stepOffset)
        .field("slopeLimit", &PlayerMotor::slopeLimit)
        .field("skinWidth", &PlayerMotor::skinWidth)
        .field("lookSpeed", &PlayerMotor::lookSpeed)
        .field("minPitch", &PlayerMotor::minPitch)
        .field("maxPitch", &PlayerMotor::maxPitch)
        .field("head", &PlayerMotor::head)
        .field("sprinting", &PlayerMotor::sprinting)
        .field("grounded", &PlayerMotor::grounded)
        .field("velocity", &PlayerMotor::velocity)
        .field("pitch", &PlayerMotor::pitch)
        .method("Teleport", &PlayerMotor::Teleport);
}

} // namespace fpskit
