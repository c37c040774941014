#pragma once
// Position, rotation and scale of a scene object, relative to its parent.
// Frames: y up, +z forward, +x right (left-handed); Euler angles in degrees, applied about z,
// then x, then y, each about the world axes; read back in 0..360.

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/object/component.h"

namespace engine {

enum class Space { Self, World };

class Transform : public Component {
    VH_COMPONENT(Transform, Component)
public:
    // Local pose.
    Vector3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vector3 p);
    Quaternion localRotation() const { return localRotation_; }
    void setLocalRotation(Quaternion q);
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void setLocalEulerAngles(Vector3 e) { setLocalRotation(Quaternion::Euler(e)); }
    Vector3 localScale() const { return localScale_; }
    void setLocalScale(Vector3 s);

    // World pose.
    Vector3 position() const;
    void setPosition(Vector3 p);
    Quaternion rotation() const;
    void setRotation(Quaternion q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(Vector3 e) { setRotation(Quaternion::Euler(e)); }
    Vector3 lossyScale() const;
    void setPositionAndRotation(Vector3 p, Quaternion q);

    // Directions of the local axes in world space.
    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }

    // Conversions between local and world space. Points take position, rotation and scale;
    // directions only rotation; vectors rotation and scale.
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }
    Vector3 InverseTransformDirection(Vector3 world) const { return Quaternion::Inverse(rotation()) * world; }
    Vector3 TransformVector(Vector3 local) const;
    Vector3 InverseTransformVector(Vector3 world) const;

    // Turns forward toward a point (or a transform), with `worldUp` as the up hint.
    void LookAt(Vector3 point, Vector3 worldUp = Vector3::up());
    void LookAt(const Transform& target, Vector3 worldUp = Vector3::up()) {
        LookAt(target.position(), worldUp);
    }
    void Rotate(Vector3 eulerDegrees, Space relativeTo = Space::Self);
    void Rotate(Vector3 axis, float degrees, Space relativeTo = Space::Self);
    void RotateAround(Vector3 point, Vector3 axis, float degrees);
    void Translate(Vector3 offset, Space relativeTo = Space::Self);

    // Hierarchy, mirrored from the object.
    Transform* parent() const;
    void setParent(Transform* parent, bool keepWorldPose = true);
    int childCount() const;
    Transform* child(int index) const;
    Transform* find(std::string_view path) const;
    Transform* root() const;

    // Grows on every change of this transform's local pose; the physics world compares it to
    // notice a transform moved by hand.
    uint32_t version() const { return version_; }

private:
    Vector3 localPosition_{0, 0, 0};
    Quaternion localRotation_ = Quaternion::identity();
    Vector3 localScale_{1, 1, 1};
    uint32_t version_ = 0;
};

} // namespace engine
