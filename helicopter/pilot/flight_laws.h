#pragma once
// The control laws a pilot flies by, shared by the autopilot and the stability assists: each
// turns something wanted (a climb rate, a velocity, an attitude, a heading or a turn rate) into
// the control that gets it. They know the machine as a pilot does (its weight, the lift range of
// the collective, the pendulum's strength, the tail's lever arm, the drags) and trim out the
// rest with slow integrators; they never touch the flight model's state.
//
//     climb rate → lift → collective          collectiveFor
//     velocity → tilt (with what holds the drag)  tiltFor
//     attitude → cyclic                         cyclicFor
//     heading → pedals, turn rate → pedals      pedalsForHeading, pedalsForRate
//
// sense() reads the attitude and its rate once a step; the other laws use what it read.

#include "engine/engine.h"
#include "physics/physics.h"

namespace Rotavex::HelicopterSimulation {

class EngineController;
class FlightControlsPhysicsController;
class RigidBodyController;

class FlightLaws {
public:
    struct Attitude {
        float heading, noseDown, rightDown; // degrees (and degrees per second for a rate)
    };
    struct Tilt {
        float noseDown, rightDown; // degrees
    };

    // The siblings on the helicopter root; false without the rigid body or the flight model,
    // which every law needs.
    bool bind(engine::GameObject& root);
    bool ready() const { return rb_ && rotor_; }

    // Forgets the integrators (a new mode, a reset).
    void reset();
    // Forgets the integrators and takes the attitude and climb as they are now, so the next
    // sense reads no rate from a step long ago.
    void settle();
    // Reads the attitude and its rate since the last sense.
    void sense(float dt);
    // Takes the attitude as level without a rate (on the ground, between flights).
    void level();
    const Attitude& attitude() const { return now_; }
    const Attitude& rate() const { return rate_; }

    // The collective that gets `climbWanted` (m/s): the weight over the tilt's cosine, the
    // vertical drag, a proportional term, the vertical acceleration damped, a trim that learns
    // only while the collective has room, less near the ground by the ground-effect curve
    // (`heightAboveGround` in feet, from the root).
    float collectiveFor(float climbWanted, float heightAboveGround, float dt);
    // The tilt that accelerates toward `velocityWanted` (world, m/s; horizontal) plus what
    // holds the drag, at most MaximumTilt either way.
    Tilt tiltFor(engine::Vector3 velocityWanted) const;
    // The cyclic that holds an attitude (degrees): the pendulum's balance at it, the error and
    // the rate (degrees per second) on top.
    float cyclicFor(float wanted, float actual, float actualRate) const;
    // The pedals that hold a heading (degrees), with the rotor's reaction torque balanced.
    float pedalsForHeading(float headingWanted, float dt);
    // The pedals that turn at `rateWanted` (degrees per second, positive to the right).
    float pedalsForRate(float rateWanted) const;

    static constexpr float MaximumTilt = 15; // degrees of pitch or bank asked for by tiltFor
    // How fast the collective's trim learns: lift (as acceleration) per m of climb error. A slow
    // one keeps a held height from swinging after a climb that the trim learnt from.
    float climbTrimGain = 0.15f;
    bool climbTrimLearns = true; // off, the trim keeps what it learnt
    // Whether the collective holds the drag along the body's up for the velocity the body has
    // (at speed, nose down, the airflow presses the rotor down) rather than for the climb wanted.
    bool bodyDrag = false;

    // The horizontal part of a vector, and a vector no longer than `length`.
    static engine::Vector3 horizontal(engine::Vector3 v) { return {v.x, 0, v.z}; }
    static engine::Vector3 limited(engine::Vector3 v, float length) {
        const float m = v.magnitude();
        return m > length ? v * (length / m) : v;
    }

private:
    float engineFraction() const;
    float pedalTorque() const;         // N·m of full pedal
    float reactionFeedForward() const; // pedal that cancels the rotor's reaction torque

    engine::Ref<engine::Transform> root_;
    engine::Ref<engine::Rigidbody> rb_;
    engine::Ref<EngineController> engine_;
    engine::Ref<FlightControlsPhysicsController> rotor_;
    engine::Ref<RigidBodyController> airframe_;
    Attitude now_{}, rate_{}, last_{};
    float liftTrim_ = 0, yawTrim_ = 0; // integrators, newtons and pedal
    float lastClimb_ = 0;              // m/s, the last step's, for the vertical acceleration
};

} // namespace Rotavex::HelicopterSimulation
