#include "fpskit/player/player_motor.h"

#include "fpskit/player/player_vitals.h"
#include "physics/physics.h"

#include <algorithm>
#include <cmath>

namespace fpskit {

using engine::Physics;
using engine::Vector3;

namespace {
constexpr int SlideIterations = 4;
constexpr float MinMove = 1e-5f;
constexpr int MaxSidePieces = 64;
} // namespace

// The capsule in world units: the centres of its end spheres are at feet + bottom and feet + top.
struct PlayerMotor::Capsule {
    float radius = 0.4f;
    float bottom = 0.4f, top = 1.4f; // heights of the sphere centres above the object's origin
};

PlayerMotor::Capsule PlayerMotor::capsule() const {
    Capsule c;
    if (!collider_) return c;
    const Vector3 scale = transform().lossyScale();
    const float across = std::max(std::fabs(scale.x), std::fabs(scale.z));
    c.radius = collider_->radius * across;
    const float half = std::max(collider_->height * std::fabs(scale.y) * 0.5f, c.radius);
    const float middle = collider_->center.y * scale.y;
    c.bottom = middle - half + c.radius;
    c.top = middle + half - c.radius;
    return c;
}

void PlayerMotor::awake() {
    controls_ = getComponent<PlayerControls>();
    vitals_ = getComponent<PlayerVitals>();
    collider_ = getComponent<engine::CapsuleCollider>();
    if (!collider_) {
        auto* c = gameObject()->addComponent<engine::CapsuleCollider>();
        c->radius = 0.4f;
        c->height = 1.8f;
        c->center = {0, 0.9f, 0};
        collider_ = c;
    }
    if (!getComponent<engine::Rigidbody>()) {
        auto* body = gameObject()->addComponent<engine::Rigidbody>();
        body->isKinematic = true;
        body->useGravity = false;
    }
    if (!head)
        if (engine::GameObject* h = gameObject()->find("Head")) head = &h->transform();
    yaw_ = transform().eulerAngles().y;
}

engine::Transform& PlayerMotor::eye() const {
    return head ? *head : transform();
}

void PlayerMotor::Teleport(Vector3 feet) {
    transform().setPosition(feet);
    velocity = {};
    grounded = false;
}

int PlayerMotor::Move(Vector3 motion) {
    const Capsule cap = capsule();
    engine::QueryFilter filter;
    filter.layerMask = collisionMask;
    filter.ignore = gameObject();
    const float walkable = std::cos(slopeLimit * engine::Mathf::Deg2Rad);
    Vector3 feet = transform().position();
    int flags = CollisionFlags::None;

    auto sweep = [&](Vector3 from, Vector3 dir, float distance, engine::RaycastHit& hit) {
        return Physics::CapsuleCast(from + Vector3{0, cap.bottom, 0}, from + Vector3{0, cap.top, 0},
                                    cap.radius, dir, distance, hit, filter);
    };

    // Something moved into the capsule (or it was put inside something): step out first. The
    // step is swept too, so a push never carries the player into or through a wall; a sweep
    // leaving what it overlaps does not meet it.
    const Vector3 unpushed = feet;
    std::vector<engine::Penetration> overlaps;
    for (int pass = 0; pass < 2; ++pass) {
        if (Physics::CapsulePenetrations(feet + Vector3{0, cap.bottom, 0}, feet + Vector3{0, cap.top, 0},
                                         cap.radius, overlaps, filter) == 0)
            break;
        Vector3 push;
        for (const engine::Penetration& p : overlaps) push += p.direction * (p.distance + skinWidth * 0.5f);
        const float length = push.magnitude();
        if (length < MinMove) break;
        const Vector3 dir = push / length;
        engine::RaycastHit hit;
        feet += dir * (sweep(feet, dir, length + skinWidth, hit) ? std::max(hit.distance - skinWidth, 0.0f)
                                                                 : length);
    }
    pushed_ = feet - unpushed;

    // Ground met by a sweep down: walkable by its normal, or the edge of walkable ground (a
    // step's or a box's), whose top just beyond the contact, away from the capsule's axis, is
    // walkable. Steep slopes are neither.
    auto standsOn = [&](const engine::RaycastHit& hit, Vector3 at) {
        if (hit.normal.y >= walkable) return true;
        Vector3 outward = hit.point - Vector3{at.x, hit.point.y, at.z};
        outward = outward.normalized() * 0.05f;
        engine::RaycastHit top;
        return Physics::Raycast(hit.point + outward + Vector3{0, 0.1f, 0}, Vector3::down(), 0.2f,
                                collisionMask, top) &&
               top.normal.y >= walkable;
    };

    // Collide and slide: move until something is met, keep the part of the rest along it.
    // Sideways moves (`walls`) treat steep ground as an upright wall, so walking cannot climb
    // it; up-and-down moves stop on walkable ground.
    auto slide = [&](Vector3& at, Vector3 move, bool walls, int& touched) {
        Vector3 lastNormal;
        for (int i = 0; i < SlideIterations; ++i) {
            const float length = move.magnitude();
            if (length < MinMove) return;
            const Vector3 dir = move / length;
            engine::RaycastHit hit;
            if (!sweep(at, dir, length + skinWidth, hit)) {
                at += move;
                return;
            }
            const float travel = std::max(hit.distance - skinWidth, 0.0f);
            at += dir * travel;
            Vector3 normal = hit.normal;
            const bool ground = dir.y < 0 && !walls && standsOn(hit, at);
            if (normal.y >= walkable || ground)
                touched |= CollisionFlags::Below;
            else if (normal.y < -0.3f)
                touched |= CollisionFlags::Above;
            else
                touched |= CollisionFlags::Sides;
            // Coming down onto walkable ground ends the move: no sliding down a gentle slope.
            if (ground) return;
            if (walls && normal.y < walkable) {
                normal.y = 0;
                normal = normal.normalized();
                if (normal.sqrMagnitude() == 0) normal = hit.normal;
            }
            Vector3 rest = dir * (length - travel);
            rest = Vector3::ProjectOnPlane(rest, normal);
            // In a crease between two surfaces, keep to the line they share.
            if (i > 0 && Vector3::Dot(rest, lastNormal) < 0) {
                const Vector3 crease = Vector3::Cross(lastNormal, normal).normalized();
                rest = crease * Vector3::Dot(rest, crease);
            }
            lastNormal = normal;
            move = rest;
        }
    };

    Vector3 side{motion.x, 0, motion.z};
    const float up = motion.y;

    // Sideways, at the feet's height; if that met something on the ground (a wall, or a fold of
    // the ground itself, along which sliding alone can come to a stop), try it again raised by a
    // step and keep whichever went farther and ended on walkable ground. A long move (a long
    // frame) goes in pieces of at most the capsule's radius, so a raised piece lands on the step
    // it climbs rather than against the edge of the one after it.
    const float sideLength = side.magnitude();
    if (sideLength > MinMove) {
        const int pieces = std::clamp(static_cast<int>(std::ceil(sideLength / std::max(cap.radius, 0.1f))), 1,
                                      MaxSidePieces);
        const Vector3 piece = side / static_cast<float>(pieces);
        for (int k = 0; k < pieces; ++k) {
            const Vector3 before = feet;
            Vector3 flat = feet;
            int flatFlags = CollisionFlags::None;
            slide(flat, piece, true, flatFlags);
            const Vector3 flatGain{flat.x - feet.x, 0, flat.z - feet.z};
            bool stepped = false;
            if ((flatFlags & (CollisionFlags::Sides | CollisionFlags::Below)) && grounded && stepOffset > 0) {
                engine::RaycastHit hit;
                float rise = stepOffset;
                if (sweep(feet, Vector3::up(), stepOffset + skinWidth, hit))
                    rise = std::max(hit.distance - skinWidth, 0.0f);
                Vector3 raised = feet + Vector3{0, rise, 0};
                int raisedFlags = CollisionFlags::None;
                slide(raised, piece, true, raisedFlags);
                const Vector3 raisedGain{raised.x - feet.x, 0, raised.z - feet.z};
                if (raisedGain.sqrMagnitude() > flatGain.sqrMagnitude() + 1e-6f &&
                    sweep(raised, Vector3::down(), rise + stepOffset + skinWidth, hit) &&
                    hit.point.y - feet.y <= stepOffset + skinWidth && standsOn(hit, raised)) {
                    raised.y -= std::max(hit.distance - skinWidth, 0.0f);
                    feet = raised;
                    flags |= raisedFlags & ~CollisionFlags::Below;
                    stepped = true;
                }
            }
            if (!stepped) {
                feet = flat;
                flags |= flatFlags & ~CollisionFlags::Below;
            }
            // Held up for good: the pieces left would meet the same.
            if ((feet - before).sqrMagnitude() < MinMove * MinMove) break;
        }
    }

    afterSideways_ = feet;
    // Up or down.
    if (std::fabs(up) > MinMove) {
        int vertical = CollisionFlags::None;
        slide(feet, {0, up, 0}, false, vertical);
        flags |= vertical;
    }
    transform().setPosition(feet);
    return flags;
}

void PlayerMotor::turn(float dt) {
    PlayerControls* c = controls_.get();
    const float lx = engine::Mathf::Clamp(c ? c->lookX : 0, -100.0f, 100.0f) / 100;
    const float ly = engine::Mathf::Clamp(c ? c->lookY : 0, -100.0f, 100.0f) / 100;
    // A direct turn (a captured mouse) is added as it is: no rate, no cap.
    const float tx = c && std::isfinite(c->turnX) ? c->turnX : 0;
    const float ty = c && std::isfinite(c->turnY) ? c->turnY : 0;
    // The object's heading may have been set by others (a spawn point): start from it.
    yaw_ = transform().eulerAngles().y + lx * lookSpeed * dt + tx;
    transform().setRotation(engine::Quaternion::Euler(0, yaw_, 0));
    pitch = engine::Mathf::Clamp(pitch - ly * lookSpeed * dt - ty, minPitch, maxPitch);
    if (head && &*head != &transform()) head->setLocalRotation(engine::Quaternion::Euler(pitch, 0, 0));
}

void PlayerMotor::walk(float dt) {
    PlayerControls* c = controls_.get();
    const bool alive = !vitals_ || !vitals_->dead();
    float x = alive && c ? engine::Mathf::Clamp(c->moveX, -100.0f, 100.0f) / 100 : 0;
    float y = alive && c ? engine::Mathf::Clamp(c->moveY, -100.0f, 100.0f) / 100 : 0;
    const float amount = std::sqrt(x * x + y * y);
    if (amount > 1) {
        x /= amount;
        y /= amount;
    }
    const bool running = alive && c && c->sprint && y > 0.1f;
    const float speed = running ? runSpeed : walkSpeed;
    const engine::Quaternion heading = engine::Quaternion::Euler(0, yaw_, 0);
    const Vector3 wish = heading * Vector3{x, 0, y} * speed;

    Vector3 side{velocity.x, 0, velocity.z};
    const float accel = acceleration * (grounded ? 1 : airControl) * dt;
    side = Vector3::MoveTowards(side, wish, accel);
    float vy = velocity.y;
    const float gravity = engine::Physics::gravity().y * gravityScale;
    bool jumped = false;
    if (c && c->jump) {
        c->jump = false;
        if (grounded && alive) {
            vy = jumpSpeed;
            jumped = true;
        }
    }
    if (!jumped) vy = grounded ? 0 : vy + gravity * dt;

    const Vector3 start = transform().position();
    // On the ground, a little extra reach down keeps the feet on slopes and steps going down.
    const float snap = grounded && !jumped ? stepOffset + skinWidth : 0;
    const int flags = Move({side.x * dt, vy * dt - snap, side.z * dt});
    const bool landed = (flags & CollisionFlags::Below) != 0;
    if (snap > 0 && !landed) {
        // Walked off an edge: the snap found no ground to stand on, so undo it (and any slide
        // down a steep face it made) and fall from here.
        transform().setPosition(afterSideways_);
    }
    // Being pushed out of something is no speed of the player's own.
    const Vector3 moved = transform().position() - start - pushed_;
    grounded = landed && vy <= 0;
    if (flags & CollisionFlags::Above) vy = std::min(vy, 0.0f);
    if (grounded) vy = 0;
    velocity = {dt > 0 ? moved.x / dt : 0, vy, dt > 0 ? moved.z / dt : 0};
    sprinting = running && grounded && side.magnitude() > walkSpeed * 0.5f;
}

void PlayerMotor::update() {
    const float dt = engine::Time::deltaTime();
    if (!(dt > 0)) return;
    if (controls_) controls_->poll();
    if (!vitals_ || !vitals_->dead()) turn(dt);
    walk(dt);
}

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
