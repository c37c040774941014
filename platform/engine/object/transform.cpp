/*
 * Keeps a pose relative to the parent and works out world values on demand by walking up the
 * parent chain, so nothing cached goes stale when an ancestor moves. World setters convert into
 * the parent's space and end in the local setters, which store the value and raise version_.
 * Moving a parent therefore leaves its children's versions unchanged. The hierarchy itself belongs
 * to the GameObject, which the parent and child calls ask each time.
 */
#include "engine/object/transform.h"

#include "engine/object/game_object.h"

namespace engine {

namespace {
Vector3 scaled(Vector3 a, Vector3 b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}
Vector3 divided(Vector3 a, Vector3 b) {
    // A zero scale on an axis has no inverse, so that axis gives 0 instead of infinity or NaN: (4,
    // 3, 5) by (2, 0, 1) gives (2, 0, 5).
    auto div = [](float v, float s) { return s != 0 ? v / s : 0.0f; };
    return {div(a.x, b.x), div(a.y, b.y), div(a.z, b.z)};
}
} // namespace

void Transform::setLocalPosition(Vector3 p) {
    localPosition_ = p;
    ++version_;
}
void Transform::setLocalRotation(Quaternion q) {
    localRotation_ = q.normalized();
    ++version_;
}
void Transform::setLocalScale(Vector3 s) {
    localScale_ = s;
    ++version_;
}

Transform* Transform::parent() const {
    GameObject* p = gameObject()->parent();
    return p ? &p->transform() : nullptr;
}

Vector3 Transform::position() const {
    const Transform* p = parent();
    return p ? p->TransformPoint(localPosition_) : localPosition_;
}

void Transform::setPosition(Vector3 world) {
    const Transform* p = parent();
    setLocalPosition(p ? p->InverseTransformPoint(world) : world);
}

Quaternion Transform::rotation() const {
    Quaternion q = localRotation_;
    // Each ancestor multiplies on the left, so the child's turn applies first and the root's last.
    for (const Transform* p = parent(); p; p = p->parent()) q = p->localRotation_ * q;
    return q;
}

void Transform::setRotation(Quaternion world) {
    const Transform* p = parent();
    setLocalRotation(p ? Quaternion::Inverse(p->rotation()) * world : world);
}

void Transform::setPositionAndRotation(Vector3 p, Quaternion q) {
    setPosition(p);
    setRotation(q);
}

Vector3 Transform::lossyScale() const {
    Vector3 s = localScale_;
    // Multiplies per axis and ignores rotation, so it is approximate under turned children: with
    // parent scale (2, 1, 1) and a child turned 90 degrees about y, x reads 2 although the child's
    // x axis is not stretched.
    for (const Transform* p = parent(); p; p = p->parent()) s = scaled(s, p->localScale_);
    return s;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    Vector3 point = localPosition_ + localRotation_ * scaled(local, localScale_);
    const Transform* p = parent();
    return p ? p->TransformPoint(point) : point;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    const Transform* p = parent();
    const Vector3 inParent = p ? p->InverseTransformPoint(world) : world;
    // Undoes TransformPoint in reverse order: position, rotation, then scale. Unrotated at x = 1
    // with scale 2, local 3 maps to 7, and (7 - 1) / 2 gives 3 back.
    return divided(Quaternion::Inverse(localRotation_) * (inParent - localPosition_), localScale_);
}

Vector3 Transform::TransformVector(Vector3 local) const {
    Vector3 v = localRotation_ * scaled(local, localScale_);
    const Transform* p = parent();
    return p ? p->TransformVector(v) : v;
}

Vector3 Transform::InverseTransformVector(Vector3 world) const {
    const Transform* p = parent();
    const Vector3 inParent = p ? p->InverseTransformVector(world) : world;
    return divided(Quaternion::Inverse(localRotation_) * inParent, localScale_);
}

void Transform::LookAt(Vector3 point, Vector3 worldUp) {
    const Vector3 direction = point - position();
    // Closer than about 1e-6 units there is no usable direction, so the rotation stays as it is.
    if (direction.sqrMagnitude() < 1e-12f) return;
    setRotation(Quaternion::LookRotation(direction, worldUp));
}

void Transform::Rotate(Vector3 eulerDegrees, Space relativeTo) {
    const Quaternion turn = Quaternion::Euler(eulerDegrees);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (relativeTo == Space::Self)
        setLocalRotation(localRotation_ * turn);
    else
        setRotation(turn * rotation());
}

void Transform::Rotate(Vector3 axis, float degrees, Space relativeTo) {
    if (relativeTo == Space::Self)
        setLocalRotation(localRotation_ * Quaternion::AngleAxis(degrees, axis));
    else
        setRotation(Quaternion::AngleAxis(degrees, axis) * rotation());
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float degrees) {
    const Quaternion turn = Quaternion::AngleAxis(degrees, axis);
    // The offset from the pivot is turned and added back: half a turn about y around (1, 0, 0)
    // takes (3, 0, 0) to (-1, 0, 0).
    setPosition(point + turn * (position() - point));
    setRotation(turn * rotation());
}

void Transform::Translate(Vector3 offset, Space relativeTo) {
    // TransformDirection leaves out scale, so a Self offset keeps its length in world units.
    setPosition(position() + (relativeTo == Space::Self ? TransformDirection(offset) : offset));
}

void Transform::setParent(Transform* parent, bool keepWorldPose) {
    gameObject()->setParent(parent ? parent->gameObject() : nullptr, keepWorldPose);
}

int Transform::childCount() const {
    return static_cast<int>(gameObject()->children().size());
}

Transform* Transform::child(int index) const {
    const auto& children = gameObject()->children();
    if (index < 0 || index >= static_cast<int>(children.size())) return nullptr;
    return &children[static_cast<size_t>(index)]->transform();
}

Transform* Transform::find(std::string_view path) const {
    GameObject* found = gameObject()->find(path);
    return found ? &found->transform() : nullptr;
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (Transform* p = t->parent()) t = p;
    return const_cast<Transform*>(t);
}

} // namespace engine
