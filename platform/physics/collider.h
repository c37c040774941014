#pragma once
// The base of every collider: a shape on a scene object. A collider belongs to the rigid body
// on its object or on the nearest ancestor; without one it is static and follows its transform.
// A trigger collider does not push anything back: it reports what enters, stays in and leaves
// it to the behaviours of both objects (see PhysicsWorld).

#include "engine/math/vector3.h"
#include "engine/object/component.h"
#include "engine/object/reflection.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Rigidbody;
struct ColliderState;

// What a collider asks the physics world to build, in the collider's own frame, before scale.
struct ShapeDescription {
    enum class Kind { None, Box, Sphere, Capsule, HeightField };
    Kind kind = Kind::None;
    Vector3 center;    // box, sphere, capsule
    Vector3 size;      // box: edge lengths; height field: width, height scale, length
    float radius = 0;  // sphere, capsule
    float height = 0;  // capsule, caps included
    int direction = 1; // capsule axis: 0 x, 1 y, 2 z
    const std::vector<float>* heights = nullptr; // height field: 0..1, row by row along z
    int columns = 0, rows = 0;                   // height field samples along x and along z
    uint64_t revision = 0;                       // height field: grows when the data is replaced

    bool operator==(const ShapeDescription&) const = default;
};

// What a surface is made of, for what a shot does to it (dust, sparks, splinters) and how it
// sounds. Default: terrains read as dirt, everything else as stone.
enum class SurfaceKind { Default, Dirt, Stone, Metal, Wood };

class Collider : public Component {
    VH_COMPONENT(Collider, Component)
public:
    Collider();
    ~Collider() override;

    bool isTrigger = false;
    SurfaceKind surface = SurfaceKind::Default;

    // A disabled collider leaves the physics world until it is enabled again.
    using Component::setEnabled;

    // The body this collider moves with, or null when it is static.
    Rigidbody* attachedRigidbody() const;

    virtual ShapeDescription describeShape() const = 0;
    // Called by the physics world before each step, before describeShape.
    virtual void refreshIfChanged() {}

    static void reflect(ClassBuilder<Collider>& c);

    // ---- Used by the physics world.
    ColliderState* state() const { return state_.get(); }
    std::unique_ptr<ColliderState>& stateSlot() { return state_; }

protected:
    void onEnable() override;
    void onDisable() override;

private:
    std::unique_ptr<ColliderState> state_;
};

} // namespace engine
