#pragma once
// A rigid body: the object's transform moves with the simulation, and forces move the body.
//
// The body's frame is the object's position and rotation (scale does not enter). Its colliders
// are those on the object and on descendants without a body of their own. Centre of mass and
// inertia tensor follow from the colliders (uniform density) until set by hand; setting them
// never moves the object.
//
// Every physics step, in this order: the forces and torques added since the last step and
// gravity change the velocities, then the drags scale them,
//     v *= 1 / (1 + drag * step),   w *= 1 / (1 + angularDrag * step),
// then contacts are solved and the pose advances. Forces act in one step only.

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/object/component.h"
#include "engine/object/reflection.h"

#include <memory>

namespace engine {

class PhysicsWorld;
struct BodyState;

enum class ForceMode {
    Force,          // newtons, over the step
    Acceleration,   // m/s² over the step, whatever the mass
    Impulse,        // newton-seconds, at once
    VelocityChange, // m/s at once, whatever the mass
};

enum class RigidbodyInterpolation { None, Interpolate, Extrapolate };
enum class CollisionDetectionMode { Discrete, Continuous, ContinuousDynamic, ContinuousSpeculative };

// Bits of Rigidbody::constraints; position bits are world axes, rotation bits world axes too.
struct RigidbodyConstraints {
    enum : int {
        None = 0,
        FreezePositionX = 2,
        FreezePositionY = 4,
        FreezePositionZ = 8,
        FreezeRotationX = 16,
        FreezeRotationY = 32,
        FreezeRotationZ = 64,
        FreezePosition = 14,
        FreezeRotation = 112,
        FreezeAll = 126,
    };
};

class Rigidbody : public Component {
    VH_COMPONENT(Rigidbody, Component)
public:
    Rigidbody();
    ~Rigidbody() override;

    // Read by the physics world at every step; change them at any time.
    float mass = 1;            // kilograms
    float drag = 0;            // per second, see above
    float angularDrag = 0.05f; // per second
    bool useGravity = true;
    bool isKinematic = false; // moved only by its transform or MovePosition / MoveRotation
    int constraints = RigidbodyConstraints::None;
    // Kept for the desktop build, which smooths the drawn pose and sweeps fast bodies; the
    // headless world steps discretely and shows the pose of the last step.
    RigidbodyInterpolation interpolation = RigidbodyInterpolation::None;
    CollisionDetectionMode collisionDetectionMode = CollisionDetectionMode::Discrete;

    // Linear velocity of the centre of mass and angular velocity (radians per second), world axes.
    Vector3 velocity() const;
    void setVelocity(Vector3 v);
    Vector3 angularVelocity() const;
    void setAngularVelocity(Vector3 w);

    // Centre of mass in the body's frame; world position of it.
    Vector3 centerOfMass() const;
    void setCenterOfMass(Vector3 local);
    void ResetCenterOfMass(); // back to the one the colliders give
    Vector3 worldCenterOfMass() const;

    // Principal moments (kg·m²) and the rotation of the principal axes in the body's frame.
    // Setting either fixes both: later mass or collider changes leave them alone.
    Vector3 inertiaTensor() const;
    void setInertiaTensor(Vector3 moments);
    Quaternion inertiaTensorRotation() const;
    void setInertiaTensorRotation(Quaternion rotation);
    void ResetInertiaTensor();

    // The pose of the body (that of its transform, as of the last step or the last change).
    Vector3 position() const;
    Quaternion rotation() const;
    // Moves the body to the pose in the next step: a kinematic body sweeps there, pushing what
    // it meets; a dynamic one is placed there.
    void MovePosition(Vector3 position);
    void MoveRotation(Quaternion rotation);

    // Forces in world axes at the centre of mass, in body axes, and at a world point.
    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode = ForceMode::Force);
    // Torques in world axes and in body axes.
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(Vector3 torque, ForceMode mode = ForceMode::Force);

    // Velocity of a world point moving with the body.
    Vector3 GetPointVelocity(Vector3 worldPoint) const;

    // Points and directions between the body's frame and the world (no scale).
    Vector3 TransformPoint(Vector3 local) const { return position() + rotation() * local; }
    Vector3 InverseTransformPoint(Vector3 world) const {
        return Quaternion::Inverse(rotation()) * (world - position());
    }
    Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }
    Vector3 InverseTransformDirection(Vector3 world) const { return Quaternion::Inverse(rotation()) * world; }

    static void reflect(ClassBuilder<Rigidbody>& c);

    // ---- Used by the physics world.
    struct Pending {
        Vector3 force, torque;                         // N and N·m, world axes
        Vector3 acceleration, angularAcceleration;     // m/s², rad/s²
        Vector3 impulse, angularImpulse;               // N·s and N·m·s
        Vector3 velocityChange, angularVelocityChange; // m/s, rad/s
        bool any = false;
    };
    Pending& pending() { return pending_; }
    BodyState* state() const { return state_.get(); }
    std::unique_ptr<BodyState>& stateSlot() { return state_; }
    // What was set by hand, as opposed to derived from the colliders.
    bool hasCenterOfMass() const { return customCenterOfMass_; }
    bool hasInertia() const { return customInertia_; }
    Vector3 customCenterOfMass() const { return centerOfMass_; }
    Vector3 customInertia() const { return inertia_; }
    Quaternion customInertiaRotation() const { return inertiaRotation_; }
    // Velocities kept while the body is out of the simulation.
    Vector3 storedVelocity() const { return velocity_; }
    Vector3 storedAngularVelocity() const { return angularVelocity_; }
    void storeVelocities(Vector3 v, Vector3 w) {
        velocity_ = v;
        angularVelocity_ = w;
    }
    bool takeMove(Vector3& position, Quaternion& rotation, bool& movesPosition, bool& movesRotation);

protected:
    void onEnable() override;
    void onDisable() override;

private:
    PhysicsWorld* world() const;

    Pending pending_;
    std::unique_ptr<BodyState> state_;
    Vector3 velocity_, angularVelocity_;
    Vector3 centerOfMass_, inertia_{1, 1, 1};
    Quaternion inertiaRotation_ = Quaternion::identity();
    bool customCenterOfMass_ = false, customInertia_ = false;
    Vector3 movePosition_;
    Quaternion moveRotation_ = Quaternion::identity();
    bool movesPosition_ = false, movesRotation_ = false;
};

} // namespace engine
