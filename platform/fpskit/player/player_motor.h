#pragma once
// The player's body: walks, runs, jumps and falls on an upright capsule, turned by the look
// controls. Every move is swept through the world (never stepped blindly), so the player stands
// on terrain and boxes, slides along walls, climbs steps up to stepOffset and never passes a
// floor or a wall, however long the frame.
//
// The capsule is the CapsuleCollider on the motor's object (one is added, 0.4 m by 1.8 m, with
// its bottom at the object's origin, when there is none), and a kinematic Rigidbody is added
// when there is none, so the player takes part in trigger contacts. The object's origin is at
// the feet. The motor turns its object about y (yaw) and its `head` about x (pitch); the guns
// shoot from the head.

#include "engine/engine.h"
#include "engine/object/layers.h"
#include "fpskit/player/player_controls.h"

#include <cstdint>

namespace engine {
class CapsuleCollider;
}

namespace fpskit {

class PlayerVitals;

// What a Move touched.
struct CollisionFlags {
    enum : int { None = 0, Sides = 1, Above = 2, Below = 4 };
};

class PlayerMotor : public engine::Behaviour {
    VH_COMPONENT(PlayerMotor, engine::Behaviour)
public:
    float walkSpeed = 4;      // m/s
    float runSpeed = 7;       // m/s, while sprinting
    float acceleration = 40;  // m/s² toward the wanted speed on the ground
    float airControl = 0.25f; // share of that acceleration in the air
    float jumpSpeed = 5;      // m/s upward
    float gravityScale = 1;   // times Physics::gravity()
    float stepOffset = 0.35f; // metres climbed without jumping
    float slopeLimit = 45;    // degrees: steeper ground is a wall
    float skinWidth = 0.02f;  // metres kept between the capsule and the world
    float lookSpeed = 120;    // degrees per second at full look deflection
    float minPitch = -80, maxPitch = 80;
    engine::Ref<engine::Transform> head;
    uint32_t collisionMask = engine::Layers::DefaultRaycastLayers;

    // Read: moving while sprint is held; standing on walkable ground; the velocity of the last
    // frame (m/s); the head's pitch (degrees, positive looks down).
    bool sprinting = false;
    bool grounded = false;
    engine::Vector3 velocity;
    float pitch = 0;

    // Moves the capsule by `motion` through the world, sliding along what it meets; returns
    // the CollisionFlags it touched. The move of each frame goes through here.
    int Move(engine::Vector3 motion);
    // Puts the player at a point (feet), stopping its fall.
    void Teleport(engine::Vector3 feet);

    // The eye: `head`, else the object's transform.
    engine::Transform& eye() const;
    PlayerControls* controls() const { return controls_.get(); }

    static void reflect(engine::ClassBuilder<PlayerMotor>& c);

protected:
    void awake() override;
    void update() override;

private:
    struct Capsule; // the capsule's measures in world units
    Capsule capsule() const;
    void turn(float dt);
    void walk(float dt);

    engine::Ref<PlayerControls> controls_;
    engine::Ref<PlayerVitals> vitals_;
    engine::Ref<engine::CapsuleCollider> collider_;
    float yaw_ = 0;
    engine::Vector3 pushed_;        // how far the last Move stepped out of what had moved into the capsule
    engine::Vector3 afterSideways_; // where the last Move's sideways part ended
};

} // namespace fpskit
