#pragma once
// Put an object back to a fixed position, rotation or scale whenever it becomes active.

#include "engine/engine.h"

namespace Vornhollow {

class PositionReseter : public engine::Behaviour {
    VH_COMPONENT(PositionReseter, engine::Behaviour)
public:
    engine::Vector3 startingPosition;
    bool LocalTransform = true; // false: world position, whatever the parent

    static void reflect(engine::ClassBuilder<PositionReseter>& c);

protected:
    void onEnable() override;
};

class RotationRester : public engine::Behaviour {
    VH_COMPONENT(RotationRester, engine::Behaviour)
public:
    engine::Vector3 startingRotation; // Euler angles, degrees
    bool LocalTransform = true;

    static void reflect(engine::ClassBuilder<RotationRester>& c);

protected:
    void onEnable() override;
};

class ScaleReseter : public engine::Behaviour {
    VH_COMPONENT(ScaleReseter, engine::Behaviour)
public:
    engine::Vector3 startingScale; // local

    static void reflect(engine::ClassBuilder<ScaleReseter>& c);

protected:
    void onEnable() override { transform().setLocalScale(startingScale); }
};

} // namespace Vornhollow
