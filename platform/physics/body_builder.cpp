// Building the Bullet side: collider shapes, where each collider goes, and each body's
// compound shape and mass properties.
#include "engine/core/log.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "physics/detail/bullet_bridge.h"

#include "physics/detail/height_field_shape.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float Pi = 3.14159265358979f;

Vector3 absolute(Vector3 v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

// The rotation test takes |w| because q and -q are the same rotation. The limits let through an
// offset below 1e-6 and a turn below about 0.001 radian.
bool nearlyIdentity(const Pose& p) {
    return p.position.sqrMagnitude() < 1e-12f && std::fabs(std::fabs(p.rotation.w) - 1.0f) < 1e-7f;
}

// The groups Bullet pairs objects by: bodies meet everything, kinematic bodies and static
// colliders meet dynamic bodies only, triggers meet nothing (they are queried after the step).
constexpr int DynamicGroup = btBroadphaseProxy::DefaultFilter;
constexpr int KinematicGroup = btBroadphaseProxy::KinematicFilter;
constexpr int StaticGroup = btBroadphaseProxy::StaticFilter;
// Added with mask 0, so the broadphase makes no pair for a trigger, even with a dynamic body whose
// mask admits everything.
constexpr int TriggerGroup = btBroadphaseProxy::SensorTrigger;
} // namespace

// Climbs from the collider's own object to the first Rigidbody that has physics state; one without
// state is passed over and the climb goes on. A height field gets no body even under one, so
// terrain stays static.
Rigidbody* PhysicsWorld::Impl::resolveBody(const Collider& c) const {
    if (c.describeShape().kind == ShapeDescription::Kind::HeightField) return nullptr;
    for (GameObject* o = c.gameObject(); o; o = o->parent())
        if (auto* body = o->getComponent<Rigidbody>(); body && body->state()) return body;
    return nullptr;
}

// Frees the old shape, so the collider must be out of the world first; placeCollider sees to that.
// What the shape was built from is noted in built, builtScale and builtTrigger, and Kind::None
// leaves shape null.
void PhysicsWorld::Impl::buildShape(ColliderState& c) {
    const Collider& col = *c.owner;
    const ShapeDescription d = col.describeShape();
    const bool terrain = d.kind == ShapeDescription::Kind::HeightField;
    // Sizes take the scale without its sign, while the centre below keeps it, so a mirrored object
    // moves its shape to the other side. With scale (-2, 1, 1), size (1, 1, 1) and centre (1, 0,
    // 0), the half extents are (1, 0.5, 0.5) and the offset is (-2, 0, 0).
    const Vector3 scale = terrain ? Vector3::one() : absolute(col.transform().lossyScale());
    c.built = d;
    c.builtScale = scale;
    c.builtTrigger = col.isTrigger;
    c.shapeStale = false;
    c.shape.reset();
    c.heightData.clear();
    c.ray = RayShape{};
    c.offset = Pose{Vector3::Scale(d.center, col.transform().lossyScale()), Quaternion::identity()};
    switch (d.kind) {
    case ShapeDescription::Kind::None:
        return;
    case ShapeDescription::Kind::Box: {
        const Vector3 half = Vector3::Scale(absolute(d.size), scale) * 0.5f;
        c.shape = std::make_unique<btBoxShape>(toBt(half));
        c.ray.kind = RayShape::Kind::Box;
        c.ray.half = half;
        c.volume = 8 * half.x * half.y * half.z;
        break;
    }
    case ShapeDescription::Kind::Sphere: {
        // A sphere stays round under uneven scale by taking the largest axis: radius 0.5 at scale
        // (1, 3, 2) becomes 1.5.
        const float r = std::fabs(d.radius) * std::max({scale.x, scale.y, scale.z});
        c.shape = std::make_unique<btSphereShape>(r);
        c.ray.kind = RayShape::Kind::Sphere;
        c.ray.radius = r;
        c.volume = 4.0f / 3.0f * Pi * r * r * r;
        break;
    }
    case ShapeDescription::Kind::Capsule: {
        int axis = d.direction;
        if (axis < 0 || axis > 2) {
            Log::warning("CapsuleCollider on " + col.gameObject()->path() + ": direction " +
                         std::to_string(axis) + " is not 0 (x), 1 (y) or 2 (z); using 1");
            axis = 1;
        }
        // The radius follows the larger scale across the axis, the height the scale along it.
        // Bullet's capsule height leaves out the caps, hence the 2r taken off. Radius 0.5, height
        // 2, axis y, scale (1, 1.5, 2): r is 1 and the cylinder 3 - 2 = 1. A capsule too short for
        // its caps ends as a sphere.
        const float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
        const float r = std::fabs(d.radius) * across;
        const float cylinder = std::max(0.0f, std::fabs(d.height) * scale[axis] - 2 * r);
        if (axis == 0)
            c.shape = std::make_unique<btCapsuleShapeX>(r, cylinder);
        else if (axis == 1)
            c.shape = std::make_unique<btCapsuleShape>(r, cylinder);
        else
            c.shape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
        c.ray.kind = RayShape::Kind::Capsule;
        c.ray.radius = r;
        c.ray.halfLength = cylinder / 2;
        c.ray.axis = axis;
        c.volume = Pi * r * r * cylinder + 4.0f / 3.0f * Pi * r * r * r;
        break;
    }
    case ShapeDescription::Kind::HeightField: {
        const Vector3 size = d.size; // positive and finite: the terrain refuses another at its load
        c.heightData = *d.heights;
        auto field = std::make_unique<HeightFieldShape>(d.columns, d.rows, c.heightData);
        // n samples span n - 1 cells, so 5 columns over a width of 100 stand 25 apart. Both counts
        // must be at least 2, or this divides by zero.
        field->setLocalScaling(btVector3(size.x / static_cast<float>(d.columns - 1), size.y,
                                         size.z / static_cast<float>(d.rows - 1)));
        // Bullet centres the field on its bounds; the object's origin is the grid's corner.
        c.offset = Pose{size * 0.5f, Quaternion::identity()};
        c.ray.kind = RayShape::Kind::HeightField;
        c.ray.half = size * 0.5f;
        c.ray.size = size;
        // Points into heightData, so that array must stay unchanged for as long as this ray shape
        // is in use.
        c.ray.heights = c.heightData.data();
        c.ray.columns = d.columns;
        c.ray.rows = d.rows;
        // Volume only decides how a body's mass is shared out, and a height field never joins a
        // body.
        c.volume = 0;
        c.shape = std::move(field);
        break;
    }
    }
    // colliderOf reads this pointer to get from a shape, alone or inside a compound, back to its
    // collider.
    c.shape->setUserPointer(c.owner);
}

// Puts a collider where its transform and body say. If body and shape are unchanged it is only
// moved. Otherwise it is taken out, rebuilt if stale, and then either joins its body's solids or
// gets a collision object of its own, as static colliders and all triggers do.
void PhysicsWorld::Impl::placeCollider(ColliderState& c) {
    Collider& col = *c.owner;
    c.pending = false;
    Rigidbody* body = resolveBody(col);
    const bool sameHome = c.placed && !c.shapeStale && c.body == body;
    // Taking it out comes first because buildShape frees the shape that the world or the body may
    // still use. With no shape to place, the collider stays unplaced.
    if (!sameHome) {
        unplaceCollider(c);
        if (c.shapeStale || !c.shape) buildShape(c);
        if (!c.shape) return;
    }
    const Pose shapePose = Pose::of(col.transform()) * c.offset;
    const Transform* stop = body ? &body->transform() : nullptr;
    c.stamp = poseStamp(col.transform(), stop);
    c.body = body;
    // The shape's pose seen from the body: with no rotation, a body at x = 10 and a shape at x =
    // 12 give x = 2.
    if (body) c.relative = Pose::of(body->transform()).inverse() * shapePose;
    if (sameHome) {
        // A collider with its own object moves at once. A solid has none: its body is marked so
        // that updateMass shifts the child shape and works out the mass frame again.
        if (c.object) {
            c.object->setWorldTransform(shapePose.toBt());
            world.updateSingleAabb(c.object.get());
        } else {
            body->state()->massDirty = true;
            pending = true;
        }
        return;
    }
    c.placed = true;
    // Bullet gets nothing yet for a solid; the dirty mark leaves the shape and the mass to
    // rebuildBody.
    if (body && !c.builtTrigger) {
        body->state()->solids.push_back(&c);
        body->state()->dirty = true;
        pending = true;
        return;
    }
    c.object = std::make_unique<btCollisionObject>();
    c.object->setCollisionShape(c.shape.get());
    c.object->setWorldTransform(shapePose.toBt());
    c.object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                                (c.builtTrigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
    // Bullet skips a pair in which neither object is active. Bodies are kept awake in rebuildBody,
    // so they still meet this sleeping object.
    c.object->setActivationState(ISLAND_SLEEPING);
    c.object->setUserIndex(ColliderObject);
    c.object->setUserPointer(&col);
    // A pair needs each object's group in the other's mask. The static mask admits kinematic
    // bodies too, but theirs names only DynamicGroup, so those pairs are still refused.
    if (c.builtTrigger)
        world.addCollisionObject(c.object.get(), TriggerGroup, 0);
    else
        world.addCollisionObject(c.object.get(), StaticGroup, btBroadphaseProxy::AllFilter ^ StaticGroup);
    world.updateSingleAabb(c.object.get()); // with Bullet's contact margin, as moving ones get
    if (body) body->state()->triggers.push_back(&c);
    // Kept sorted by id, so the order of this list doesn't depend on the order in which triggers
    // were placed.
    if (c.builtTrigger)
        triggers.insert(
            std::lower_bound(triggers.begin(), triggers.end(), &c,
                             [](const ColliderState* a, const ColliderState* b) { return a->id < b->id; }),
            &c);
}

// Undoes placeCollider but keeps the shape, which can be used again if it isn't stale. Does
// nothing for a collider that isn't placed.
void PhysicsWorld::Impl::unplaceCollider(ColliderState& c) {
    if (!c.placed) return;
    BodyState* body = c.body ? c.body->state() : nullptr;
    if (c.object) {
        world.removeCollisionObject(c.object.get());
        c.object.reset();
        if (body) std::erase(body->triggers, &c);
        if (c.builtTrigger) std::erase(triggers, &c);
    } else if (body) {
        // The compound still holds the shape: take the body out until it is rebuilt.
        removeBodyFromWorld(*body);
        std::erase(body->solids, &c);
        body->dirty = true;
        pending = true;
    }
    c.body = nullptr;
    c.placed = false;
}

// Only takes the body out of the simulation: the btRigidBody lives on and keeps its velocities for
// the next rebuild. A second call does nothing.
void PhysicsWorld::Impl::removeBodyFromWorld(BodyState& b) {
    if (!b.inWorld) return;
    world.removeRigidBody(b.rigid.get());
    b.inWorld = false;
}

namespace {
// Centre of mass, principal moments and axes of a body, from its solids unless set by hand.
struct MassFrame {
    // In the object's space: the origin is the centre of mass and the axes are the principal axes.
    Pose frame;
    Vector3 moments{1, 1, 1};
};

// Shares the mass among the solids by volume, as if all had one density, then sums their inertia
// about the common centre. A centre set by hand replaces only the position; an inertia set by hand
// skips the tensor altogether.
MassFrame computeMassFrame(const Rigidbody& rb, const std::vector<ColliderState*>& solids, float mass) {
    MassFrame out;
    float total = 0;
    for (const ColliderState* c : solids) total += c->volume;
    // Volumes 1 and 3 in a body of mass 8 get 2 and 6. If no solid has volume, they share equally.
    auto share = [&](const ColliderState* c) {
        return total > 0 ? c->volume / total : 1.0f / static_cast<float>(solids.size());
    };
    Vector3 com;
    if (rb.hasCenterOfMass())
        com = rb.customCenterOfMass();
    else
        for (const ColliderState* c : solids) com += c->relative.position * share(c);
    out.frame.position = com;
    if (rb.hasInertia()) {
        out.moments = rb.customInertia();
        out.frame.rotation = rb.customInertiaRotation().normalized();
        return out;
    }
    // A body without solids keeps moments of (1, 1, 1), so it can still be turned by torque.
    if (solids.empty()) return out;
    btMatrix3x3 tensor(0, 0, 0, 0, 0, 0, 0, 0, 0);
    for (const ColliderState* c : solids) {
        const float m = mass * share(c);
        btVector3 local;
        c->shape->calculateLocalInertia(m, local);
        const btMatrix3x3 r(toBt(c->relative.rotation));
        // Turns the shape's inertia from its own axes into the body's: R * diag(local) * R
        // transposed.
        tensor += r.scaled(local) * r.transpose();
        const btVector3 d = toBt(c->relative.position - com);
        const btScalar dd = d.dot(d);
        // The parallel axis term, for a shape whose centre lies d away from the body's. Mass 2 at
        // d = (3, 0, 0) adds nothing about x and 18 about y and z.
        tensor += btMatrix3x3(m * (dd - d.x() * d.x()), -m * d.x() * d.y(), -m * d.x() * d.z(),
                              -m * d.y() * d.x(), m * (dd - d.y() * d.y()), -m * d.y() * d.z(),
                              -m * d.z() * d.x(), -m * d.z() * d.y(), m * (dd - d.z() * d.z()));
    }
    btMatrix3x3 axes;
    axes.setIdentity();
    // Leaves the principal moments on the tensor's diagonal and, in axes, the rotation from the
    // principal frame to the object's.
    tensor.diagonalize(axes, 1e-9f, 32);
    out.moments = {static_cast<float>(tensor[0][0]), static_cast<float>(tensor[1][1]),
                   static_cast<float>(tensor[2][2])};
    btQuaternion q;
    axes.getRotation(q);
    out.frame.rotation = fromBt(q).normalized();
    return out;
}

// The mass the inertia is worked out from; Bullet takes 0 for kinematic bodies.
float usableMass(const Rigidbody& rb) {
    // NaN fails the first test and infinity the second, so both end at the fallback with the
    // warning.
    if (rb.mass > 0 && std::isfinite(rb.mass)) return rb.mass;
    Log::warning("Rigidbody on " + rb.gameObject()->path() + ": mass " + std::to_string(rb.mass) +
                 " must be a positive number; using 1e-7");
    return 1e-7f;
}

// Expects the x, y and z flags on neighbouring bits from firstBit up. With firstBit 2 and
// constraints 2 | 8, x and z are frozen: (0, 1, 0).
btVector3 axisFactors(int constraints, int firstBit) {
    return btVector3(constraints & (firstBit << 0) ? 0 : 1, constraints & (firstBit << 1) ? 0 : 1,
                     constraints & (firstBit << 2) ? 0 : 1);
}

void applyMass(btRigidBody& body, const Rigidbody& rb, float mass, Vector3 moments) {
    if (rb.isKinematic)
        body.setMassProps(0, btVector3(0, 0, 0));
    else
        body.setMassProps(mass, toBt(moments));
    body.setLinearFactor(axisFactors(rb.constraints, RigidbodyConstraints::FreezePositionX));
    body.setAngularFactor(axisFactors(rb.constraints, RigidbodyConstraints::FreezeRotationX));
}
} // namespace

// Builds the body's shape and mass anew and puts it back in the world. The body must leave first
// because Bullet takes its group and mask when it is added, and a change of isKinematic changes
// both.
void PhysicsWorld::Impl::rebuildBody(BodyState& b) {
    Rigidbody& rb = *b.owner;
    removeBodyFromWorld(b);
    const Pose objectPose = Pose::of(rb.transform());
    for (ColliderState* c : b.solids)
        c->relative = objectPose.inverse() * Pose::of(c->owner->transform()) * c->offset;
    const float mass = usableMass(rb);
    const MassFrame mf = computeMassFrame(rb, b.solids, mass);
    b.frame = mf.frame;
    b.moments = mf.moments;

    const Pose toFrame = b.frame.inverse();
    // After the reset below, an existing rigid still points at the old compound until
    // setCollisionShape; nothing may step or query it in between.
    btCollisionShape* shape = &emptyShape;
    b.compound.reset();
    // Bullet takes the shape's origin as the centre of mass, so a lone shape serves directly only
    // if it sits at the frame. An unrotated box 2 above its object does, since the centre of mass
    // moves to it; with a centre set by hand at the origin it needs a compound.
    if (b.solids.size() == 1 && nearlyIdentity(toFrame * b.solids[0]->relative)) {
        shape = b.solids[0]->shape.get();
    } else if (!b.solids.empty()) {
        b.compound =
            std::make_unique<btCompoundShape>(b.solids.size() > 8, static_cast<int>(b.solids.size()));
        for (ColliderState* c : b.solids)
            b.compound->addChildShape((toFrame * c->relative).toBt(), c->shape.get());
        shape = b.compound.get();
    }

    // Made once and kept through later rebuilds, so the stored velocities are handed over only
    // here.
    if (!b.rigid) {
        btRigidBody::btRigidBodyConstructionInfo info(rb.isKinematic ? 0 : mass, nullptr, shape,
                                                      toBt(b.moments));
        b.rigid = std::make_unique<btRigidBody>(info);
        b.rigid->setLinearVelocity(toBt(rb.storedVelocity()));
        b.rigid->setAngularVelocity(toBt(rb.storedAngularVelocity()));
        b.rigid->setUserIndex(BodyObject);
        b.rigid->setUserPointer(&rb);
        b.rigid->setDamping(0, 0);
        // Angular velocity changes by torque over inertia only, with no gyroscopic term, as
        // in the mainstream engines the flight model was tuned in.
        b.rigid->setFlags(b.rigid->getFlags() & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
        b.rigid->forceActivationState(DISABLE_DEACTIVATION);
    }
    b.rigid->setCollisionShape(shape);
    b.rigid->setCollisionFlags(rb.isKinematic ? btCollisionObject::CF_KINEMATIC_OBJECT : 0);
    applyMass(*b.rigid, rb, mass, b.moments);
    const btTransform placed = (objectPose * b.frame).toBt();
    b.rigid->setWorldTransform(placed);
    // Bullet works out a kinematic body's velocity from the step between these two transforms, so
    // an old one here would read as motion.
    b.rigid->setInterpolationWorldTransform(placed);
    b.rigid->updateInertiaTensor();
    if (rb.isKinematic)
        world.addRigidBody(b.rigid.get(), KinematicGroup, DynamicGroup);
    else
        world.addRigidBody(b.rigid.get(), DynamicGroup, btBroadphaseProxy::AllFilter);
    // Must follow addRigidBody, which gives a dynamic body the world's gravity.
    b.rigid->setGravity(btVector3(0, 0, 0));
    b.inWorld = true;
    b.appliedMass = rb.mass;
    b.appliedKinematic = rb.isKinematic;
    b.appliedConstraints = rb.constraints;
    b.stamp = poseStamp(rb.transform(), nullptr);
    b.dirty = b.massDirty = false;
}

// The lighter path when the solids are the same but have moved or the mass changed: the body stays
// in the world and its shapes are shifted. It doesn't record isKinematic, which only rebuildBody
// applies in full.
void PhysicsWorld::Impl::updateMass(BodyState& b) {
    Rigidbody& rb = *b.owner;
    const Pose objectPose = Pose::of(rb.transform());
    for (ColliderState* c : b.solids)
        c->relative = objectPose.inverse() * Pose::of(c->owner->transform()) * c->offset;
    const float mass = usableMass(rb);
    const MassFrame mf = computeMassFrame(rb, b.solids, mass);
    const Pose toFrame = mf.frame.inverse();
    // A lone collider used as the body's own shape must stay at the body's frame.
    if (!b.compound && b.solids.size() == 1 && !nearlyIdentity(toFrame * b.solids[0]->relative)) {
        rebuildBody(b);
        return;
    }
    b.frame = mf.frame;
    b.moments = mf.moments;
    if (b.compound) {
        // Child i is solid i because rebuildBody added them in this order. The false puts off the
        // bounds, which are worked out once after the loop.
        for (size_t i = 0; i < b.solids.size(); ++i)
            b.compound->updateChildTransform(static_cast<int>(i), (toFrame * b.solids[i]->relative).toBt(),
                                             false);
        b.compound->recalculateLocalAabb();
    }
    applyMass(*b.rigid, rb, mass, b.moments);
    // The object stays where it is; Bullet's frame moves under it.
    const btTransform placed = (objectPose * b.frame).toBt();
    b.rigid->setWorldTransform(placed);
    b.rigid->setInterpolationWorldTransform(placed);
    // Turns the inertia into world axes by the body's rotation, so it comes after the new
    // transform and mass.
    b.rigid->updateInertiaTensor();
    if (b.inWorld) world.updateSingleAabb(b.rigid.get());
    b.appliedMass = rb.mass;
    b.appliedConstraints = rb.constraints;
    b.stamp = poseStamp(rb.transform(), nullptr);
    b.massDirty = false;
}

} // namespace engine
