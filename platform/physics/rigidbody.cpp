/*
 * Holds a body's settings, stored velocities, requested moves and gathered forces for the physics
 * world to take up. state_ exists while the body is registered: velocities then come from the
 * Bullet body, once built, and mass properties from the flushed state, otherwise from the
 * component's own fields. Changes to mass properties only set flags, leaving the work to the next
 * flush. Forces are summed in pending_ by mode.
 */
#include "physics/rigidbody.h"

#include "engine/object/transform.h"
#include "engine/world/world.h"
#include "physics/detail/bullet_bridge.h"

namespace engine {

Rigidbody::Rigidbody() = default;
// Defined here because deleting state_ needs the complete BodyState, which the header only
// declares.
Rigidbody::~Rigidbody() = default;

void Rigidbody::onEnable() {
    // With no current world the body stays unregistered and answers from its own fields.
    if (World* w = World::current()) w->service<PhysicsWorld>().add(*this);
}

void Rigidbody::onDisable() {
    // Leaves the world that holds its state, which need not be the current one.
    if (PhysicsWorld* w = world()) w->remove(*this);
}

PhysicsWorld* Rigidbody::world() const {
    return state_ ? &state_->world->owner : nullptr;
}

// ---------------------------------------------------------------- velocities

Vector3 Rigidbody::velocity() const {
    // The stored value also serves a registered body whose Bullet body has not been built yet.
    return state_ && state_->rigid ? fromBt(state_->rigid->getLinearVelocity()) : velocity_;
}

void Rigidbody::setVelocity(Vector3 v) {
    // Stored in each case, so the value is there while no Bullet body exists. For a kinematic body
    // the Bullet velocity is left alone.
    velocity_ = v;
    if (state_ && state_->rigid && !isKinematic) state_->rigid->setLinearVelocity(toBt(v));
}

Vector3 Rigidbody::angularVelocity() const {
    return state_ && state_->rigid ? fromBt(state_->rigid->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::setAngularVelocity(Vector3 w) {
    angularVelocity_ = w;
    if (state_ && state_->rigid && !isKinematic) state_->rigid->setAngularVelocity(toBt(w));
}

Vector3 Rigidbody::GetPointVelocity(Vector3 worldPoint) const {
    // Adds the spin's share, angular velocity times the arm from the centre of mass: spin (0, 0,
    // 2) and arm (1, 0, 0) add (0, 2, 0).
    return velocity() + Vector3::Cross(angularVelocity(), worldPoint - worldCenterOfMass());
}

// ---------------------------------------------------------------- mass properties

Vector3 Rigidbody::centerOfMass() const {
    if (PhysicsWorld* w = world()) {
        // Flushing first brings in colliders and mass settings changed since the last flush, so
        // this getter may do real work.
        w->flush();
        return state_->frame.position;
    }
    return customCenterOfMass_ ? centerOfMass_ : Vector3::zero();
}

void Rigidbody::setCenterOfMass(Vector3 local) {
    centerOfMass_ = local;
    customCenterOfMass_ = true;
    // Both flags are needed: massDirty picks out this body, and without pending the flush would
    // return before looking at it.
    if (state_) {
        state_->massDirty = true;
        state_->world->pending = true;
    }
}

void Rigidbody::ResetCenterOfMass() {
    // The old value stays in centerOfMass_ but is ignored while the flag is off.
    customCenterOfMass_ = false;
    if (state_) {
        state_->massDirty = true;
        state_->world->pending = true;
    }
}

Vector3 Rigidbody::worldCenterOfMass() const {
    // Scale is left out, since the centre is given in the body's unscaled frame.
    return transform().position() + transform().rotation() * centerOfMass();
}

Vector3 Rigidbody::inertiaTensor() const {
    if (PhysicsWorld* w = world()) {
        w->flush();
        return state_->moments;
    }
    return customInertia_ ? inertia_ : Vector3::one();
}

void Rigidbody::setInertiaTensor(Vector3 moments) {
    // Must be read before customInertia_ is set. Afterwards an unregistered body would answer with
    // whatever inertiaRotation_ last held, even a value given up by ResetInertiaTensor, instead of
    // identity.
    inertiaRotation_ = inertiaTensorRotation();
    inertia_ = moments;
    customInertia_ = true;
    if (state_) {
        state_->massDirty = true;
        state_->world->pending = true;
    }
}

Quaternion Rigidbody::inertiaTensorRotation() const {
    if (PhysicsWorld* w = world()) {
        w->flush();
        return state_->frame.rotation;
    }
    return customInertia_ ? inertiaRotation_ : Quaternion::identity();
}

void Rigidbody::setInertiaTensorRotation(Quaternion rotation) {
    // The counterpart of setInertiaTensor: the moments in force now are fixed along with the new
    // rotation, so they too are read before the flag changes.
    inertia_ = inertiaTensor();
    inertiaRotation_ = rotation.normalized();
    customInertia_ = true;
    if (state_) {
        state_->massDirty = true;
        state_->world->pending = true;
    }
}

void Rigidbody::ResetInertiaTensor() {
    customInertia_ = false;
    if (state_) {
        state_->massDirty = true;
        state_->world->pending = true;
    }
}

// ---------------------------------------------------------------- pose

Vector3 Rigidbody::position() const {
    return transform().position();
}

Quaternion Rigidbody::rotation() const {
    return transform().rotation();
}

void Rigidbody::MovePosition(Vector3 position) {
    // Only noted here; if called again before the move is taken, the last target wins.
    movePosition_ = position;
    movesPosition_ = true;
}

void Rigidbody::MoveRotation(Quaternion rotation) {
    moveRotation_ = rotation;
    movesRotation_ = true;
}

// Hands over the requested targets and clears the requests, so each is carried out once. A target
// means something only if its flag is true: after MovePosition alone, rotation is just an older
// value.
bool Rigidbody::takeMove(Vector3& position, Quaternion& rotation, bool& movesPosition, bool& movesRotation) {
    position = movePosition_;
    rotation = moveRotation_;
    movesPosition = movesPosition_;
    movesRotation = movesRotation_;
    movesPosition_ = movesRotation_ = false;
    return movesPosition || movesRotation;
}

// ---------------------------------------------------------------- forces

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    // Each mode has its own sum because mass and step enter differently. By their units, a Force
    // of 10 on 2 kg over 0.02 s adds 0.1 m/s, while an Impulse of 10 adds 5 m/s.
    switch (mode) {
    case ForceMode::Force:
        pending_.force += force;
        break;
    case ForceMode::Acceleration:
        pending_.acceleration += force;
        break;
    case ForceMode::Impulse:
        pending_.impulse += force;
        break;
    case ForceMode::VelocityChange:
        pending_.velocityChange += force;
        break;
    }
    // Stays set even when the forces added cancel out to zero.
    pending_.any = true;
}

void Rigidbody::AddRelativeForce(Vector3 force, ForceMode mode) {
    // Turned to world axes with the rotation at the time of the call; a later turn of the body
    // does not redirect it.
    AddForce(rotation() * force, mode);
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
    switch (mode) {
    case ForceMode::Force:
        pending_.torque += torque;
        break;
    case ForceMode::Acceleration:
        pending_.angularAcceleration += torque;
        break;
    case ForceMode::Impulse:
        pending_.angularImpulse += torque;
        break;
    case ForceMode::VelocityChange:
        pending_.angularVelocityChange += torque;
        break;
    }
    pending_.any = true;
}

void Rigidbody::AddRelativeTorque(Vector3 torque, ForceMode mode) {
    AddTorque(rotation() * torque, mode);
}

void Rigidbody::AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode) {
    AddForce(force, mode);
    // The torque is the arm from the centre of mass crossed with the force: arm (1, 0, 0) and
    // force (0, 10, 0) give (0, 0, 10), and a force through the centre gives none. It shares the
    // mode, so with Acceleration it counts as angular acceleration.
    AddTorque(Vector3::Cross(position - worldCenterOfMass(), force), mode);
}

// ---------------------------------------------------------------- reflection

void Rigidbody::reflect(ClassBuilder<Rigidbody>& c) {
    c.field("mass", &Rigidbody::mass);
    c.field("drag", &Rigidbody::drag);
    c.field("angularDrag", &Rigidbody::angularDrag);
    c.field("useGravity", &Rigidbody::useGravity);
    c.field("isKinematic", &Rigidbody::isKinematic);
    c.field("constraints", &Rigidbody::constraints);
    // The names stand in the order of the enum's values, starting at 0, and must change together
    // with them.
    c.enumField("interpolation", &Rigidbody::interpolation, {"None", "Interpolate", "Extrapolate"});
    c.enumField("collisionDetectionMode", &Rigidbody::collisionDetectionMode,
                {"Discrete", "Continuous", "ContinuousDynamic", "ContinuousSpeculative"});
    // The properties from here on go through the setters, so that writing one also marks the mass
    // as changed or reaches the Bullet body, which a plain field would not do.
    c.property<Vector3>(
        "centerOfMass", [](const Rigidbody& r) { return r.centerOfMass(); },
        [](Rigidbody& r, Vector3 v) { r.setCenterOfMass(v); });
    c.property<Vector3>(
        "inertiaTensor", [](const Rigidbody& r) { return r.inertiaTensor(); },
        [](Rigidbody& r, Vector3 v) { r.setInertiaTensor(v); });
    c.property<Quaternion>(
        "inertiaTensorRotation", [](const Rigidbody& r) { return r.inertiaTensorRotation(); },
        [](Rigidbody& r, Quaternion q) { r.setInertiaTensorRotation(q); });
    c.property<Vector3>(
        "velocity", [](const Rigidbody& r) { return r.velocity(); },
        [](Rigidbody& r, Vector3 v) { r.setVelocity(v); });
    c.property<Vector3>(
        "angularVelocity", [](const Rigidbody& r) { return r.angularVelocity(); },
        [](Rigidbody& r, Vector3 v) { r.setAngularVelocity(v); });
    c.method("ResetCenterOfMass", &Rigidbody::ResetCenterOfMass);
    c.method("ResetInertiaTensor", &Rigidbody::ResetInertiaTensor);
}

} // namespace engine
