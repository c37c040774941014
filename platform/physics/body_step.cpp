// Keeping transforms and bodies in step, and the velocity changes of one physics step.
#include "engine/object/transform.h"
#include "physics/detail/bullet_bridge.h"
#include "physics/physics.h"

#include <algorithm>

namespace engine {

// Only detects changes and queues them; placeCollider does the work. A changed shape returns early
// because placing it again takes a new pose and stamp anyway.
void PhysicsWorld::Impl::syncCollider(ColliderState& c) {
    const Collider& col = *c.owner;
    const ShapeDescription d = col.describeShape();
    const bool terrain = d.kind == ShapeDescription::Kind::HeightField;
    const Vector3 scale = terrain ? Vector3::one() : col.transform().lossyScale();
    const Vector3 absScale{std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
    if (d != c.built || absScale != c.builtScale || col.isTrigger != c.builtTrigger) {
        c.shapeStale = true;
        c.pending = true;
        pending = true;
        return;
    }
    // An unplaced collider has no valid stamp to compare.
    if (!c.placed) return;
    const Transform* stop = c.body ? &c.body->transform() : nullptr;
    if (poseStamp(col.transform(), stop) != c.stamp) {
        c.pending = true;
        pending = true;
    }
}

// A kinematic switch changes the collision group and flags, so it needs rebuildBody, which also
// applies mass and constraints. Otherwise updateMass is enough.
void PhysicsWorld::Impl::syncBody(BodyState& b) {
    const Rigidbody& rb = *b.owner;
    if (rb.isKinematic != b.appliedKinematic) {
        b.dirty = true;
        pending = true;
    } else if (rb.mass != b.appliedMass || rb.constraints != b.appliedConstraints) {
        b.massDirty = true;
        pending = true;
    }
}

// Carries an edited transform or a requested move to Bullet before the step. A move may set
// position, rotation or both, and the part not set comes from the transform. The target is kept in
// movedTo, from which pullBody writes a kinematic body's transform.
void PhysicsWorld::Impl::pushPose(BodyState& b) {
    Rigidbody& rb = *b.owner;
    Vector3 position;
    Quaternion rotation;
    bool movesPosition = false, movesRotation = false;
    const bool moved = rb.takeMove(position, rotation, movesPosition, movesRotation);
    const uint64_t stamp = poseStamp(rb.transform(), nullptr);
    if (stamp == b.stamp && !moved) return;
    b.stamp = stamp;
    Pose objectPose = Pose::of(rb.transform());
    if (movesPosition) objectPose.position = position;
    if (movesRotation) objectPose.rotation = rotation.normalized();
    b.moved = moved;
    b.movedTo = objectPose;
    const btTransform placed = (objectPose * b.frame).toBt();
    b.rigid->setWorldTransform(placed);
    // A kinematic body keeps its previous pose as the start of its sweep, so Bullet gives it
    // the velocity of the move; a dynamic one is placed and keeps its velocity.
    if (!rb.isKinematic) b.rigid->setInterpolationWorldTransform(placed);
    b.rigid->updateInertiaTensor();
    world.updateSingleAabb(b.rigid.get());
}

// Order matters: queued forces, then gravity, then drag on the sum, then frozen axes. With mass 2
// and step 0.02, a force of 10 adds 0.1 to the velocity, while an impulse of 10 adds 5.
void PhysicsWorld::Impl::pushVelocity(BodyState& b, float step) {
    Rigidbody& rb = *b.owner;
    Rigidbody::Pending& p = rb.pending();
    // Queued forces are dropped, not saved for when the body turns dynamic.
    if (rb.isKinematic) {
        p = {};
        return;
    }
    const float invMass = b.rigid->getInvMass();
    btVector3 v = b.rigid->getLinearVelocity();
    btVector3 w = b.rigid->getAngularVelocity();
    if (p.any) {
        v += toBt((p.force * invMass + p.acceleration) * step + p.impulse * invMass + p.velocityChange);
        w += b.rigid->getInvInertiaTensorWorld() * toBt(p.torque * step + p.angularImpulse) +
             toBt(p.angularAcceleration * step + p.angularVelocityChange);
        p = {};
    }
    if (rb.useGravity) v += toBt(owner.gravity() * step);
    // Dividing, rather than subtracting a share, means that strong drag cannot reverse the motion:
    // speed 10 with drag 1 and step 0.02 becomes about 9.8.
    v *= 1.0f / (1.0f + std::max(0.0f, rb.drag) * step);
    w *= 1.0f / (1.0f + std::max(0.0f, rb.angularDrag) * step);
    b.rigid->setLinearVelocity(v * b.rigid->getLinearFactor());
    b.rigid->setAngularVelocity(w * b.rigid->getAngularFactor());
}

// Writes the step's result back to the transform. A kinematic body without a requested move
// returns early, since its transform already leads.
void PhysicsWorld::Impl::pullBody(BodyState& b) {
    Rigidbody& rb = *b.owner;
    Pose objectPose;
    if (!rb.isKinematic)
        objectPose = Pose::fromBt(b.rigid->getWorldTransform()) * b.frame.inverse();
    else if (b.moved)
        objectPose = b.movedTo;
    else
        return;
    b.moved = false;
    rb.transform().setPositionAndRotation(objectPose.position, objectPose.rotation);
    // Taken after the write, so pushPose does not mistake this change for an edit from outside.
    b.stamp = poseStamp(rb.transform(), nullptr);
}

// Moves a trigger along with its body, using the pose relative to the body that placeCollider
// stored. Static triggers have no body to follow.
void PhysicsWorld::Impl::followBody(ColliderState& trigger) {
    if (!trigger.object || !trigger.body) return;
    const Pose pose = Pose::of(trigger.body->transform()) * trigger.relative;
    trigger.object->setWorldTransform(pose.toBt());
    world.updateSingleAabb(trigger.object.get());
}

} // namespace engine
