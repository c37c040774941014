#pragma once
// Inside the physics library only: the Bullet side of bodies and colliders, and conversions.

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "physics/collider.h"
#include "physics/detail/box_height_field.h"
#include "physics/detail/ray_shapes.h"
#include "physics/detail/triangle_prefilter.h"
#include "physics/physics_world.h"
#include "physics/rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

class Transform;

inline btVector3 toBt(Vector3 v) {
    return {v.x, v.y, v.z};
}
inline Vector3 fromBt(const btVector3& v) {
    return {static_cast<float>(v.x()), static_cast<float>(v.y()), static_cast<float>(v.z())};
}
inline btQuaternion toBt(Quaternion q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quaternion fromBt(const btQuaternion& q) {
    return {static_cast<float>(q.x()), static_cast<float>(q.y()), static_cast<float>(q.z()),
            static_cast<float>(q.w())};
}

// A rigid placement: position and rotation, no scale.
struct Pose {
    Vector3 position;
    Quaternion rotation = Quaternion::identity();

    Pose operator*(const Pose& inner) const {
        return {position + rotation * inner.position, rotation * inner.rotation};
    }
    Pose inverse() const {
        const Quaternion back = Quaternion::Inverse(rotation);
        return {back * -position, back};
    }
    btTransform toBt() const { return btTransform(engine::toBt(rotation), engine::toBt(position)); }
    static Pose fromBt(const btTransform& t) {
        return {engine::fromBt(t.getOrigin()), engine::fromBt(t.getRotation())};
    }
    static Pose of(const Transform& t);
};

// What a Bullet collision object stands for (its user index); its user pointer is the owner.
enum ObjectKind : int { ColliderObject = 1, BodyObject = 2 };

// A fingerprint of the local poses from a transform up to (not including) `stop`; it changes
// when any of them is changed by hand or the chain of parents changes.
uint64_t poseStamp(const Transform& from, const Transform* stop);

struct ColliderState {
    PhysicsWorld::Impl* world = nullptr;
    Collider* owner = nullptr;
    uint64_t id = 0; // enable order, for deterministic ordering
    size_t slot = 0; // index in the world's list
    ShapeDescription built;
    Vector3 builtScale;
    bool builtTrigger = false;
    std::unique_ptr<btCollisionShape> shape; // null when the description has no shape
    std::vector<float> heightData;           // height fields keep their own copy
    RayShape ray;                            // the same shape for ray casts
    Pose offset;                             // the shape in the collider object's frame
    float volume = 0;
    Rigidbody* body = nullptr;                 // the body it moves with
    Pose relative;                             // the shape in the body object's frame (attached only)
    std::unique_ptr<btCollisionObject> object; // own object: static colliders and triggers
    uint64_t stamp = 0;
    bool placed = false;
    bool pending = true;    // attachment and pose to be worked out again
    bool shapeStale = true; // the shape to be built again
};

struct BodyState {
    PhysicsWorld::Impl* world = nullptr;
    Rigidbody* owner = nullptr;
    size_t slot = 0; // index in the world's list
    std::unique_ptr<btRigidBody> rigid;
    std::unique_ptr<btCompoundShape> compound;
    std::vector<ColliderState*> solids;   // in compound child order
    std::vector<ColliderState*> triggers; // attached triggers with objects of their own
    Pose frame; // Bullet's body frame (centre of mass, principal axes) in the object's
    Vector3 moments{1, 1, 1};
    uint64_t stamp = 0;
    float appliedMass = 0;
    bool appliedKinematic = false;
    int appliedConstraints = 0;
    bool dirty = true;      // shape or kind changed: built again and put back into the world
    bool massDirty = false; // mass, centre of mass, inertia or collider poses changed
    bool inWorld = false;
    bool moved = false; // MovePosition or MoveRotation this step
    Pose movedTo;
};

// Collider pairs in contact with a trigger, by enable-order ids.
struct TriggerPair {
    uint64_t a, b; // a < b
    bool operator==(const TriggerPair&) const = default;
    bool operator<(const TriggerPair& o) const { return a != o.a ? a < o.a : b < o.b; }
};

struct PhysicsWorld::Impl {
    explicit Impl(PhysicsWorld& owner);
    ~Impl();

    PhysicsWorld& owner;
    btDefaultCollisionConfiguration config;
    TrianglePrefilter prefilter; // these two outlive the dispatcher's algorithms
    BoxHeightFieldAlgorithms boxHeightField;
    btCollisionDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world;
    btEmptyShape emptyShape;

    std::vector<Collider*> colliders; // enabled, in enable order; null where one was removed
    std::vector<Rigidbody*> bodies;   // likewise
    size_t holes = 0;
    std::unordered_map<uint64_t, Collider*> byId;
    uint64_t nextId = 1;
    bool pending = false;           // some collider or body waits for flush
    std::vector<TriggerPair> pairs; // trigger contacts as of the last step, sorted
    // updateTriggers' buffers, kept so that a step allocates nothing (it never runs nested).
    struct TriggerScratch {
        std::vector<TriggerPair> now, exits, enters, stays;
        std::vector<Collider*> found;
        std::vector<Component*> components;
    } triggerScratch;
    std::vector<ColliderState*> triggers; // placed trigger colliders, by id

    void compact();
    // body_builder.cpp
    Rigidbody* resolveBody(const Collider& c) const;
    void placeCollider(ColliderState& c);
    void unplaceCollider(ColliderState& c);
    void buildShape(ColliderState& c);
    void rebuildBody(BodyState& b); // shape, mass properties, back into the world
    void updateMass(BodyState& b);  // mass properties and collider poses, in place
    void removeBodyFromWorld(BodyState& b);
    // body_step.cpp
    void syncCollider(ColliderState& c); // notices shape and pose changes made by hand
    void syncBody(BodyState& b);         // notices changed fields
    void pushPose(BodyState& b);         // a transform moved by hand, or MovePosition
    void pushVelocity(BodyState& b, float step);
    void pullBody(BodyState& b);
    void followBody(ColliderState& trigger);
    // triggers.cpp
    void updateTriggers();
    void exitAll(uint64_t leavingId, Collider& leaving);
};

// The collider behind a part of a collision object (the child of a compound, a shape of its own).
Collider* colliderOf(const btCollisionObject* object, const btCollisionShape* shape, int childIndex);

} // namespace engine
