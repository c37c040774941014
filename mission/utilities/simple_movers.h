#pragma once
// Two simple movers: SimpleMoveTo eases its object from StartingPoint toward TargetPoint (each
// frame it covers the fraction duration × frame time of what is left, so it slows down near
// the target); SimpleRotateBy turns its object by `rotation` degrees about its own axes every
// frame (per frame, not per second).

#include "engine/engine.h"

namespace Vornhollow {

class SimpleMoveTo : public engine::Behaviour {
    VH_COMPONENT(SimpleMoveTo, engine::Behaviour)
public:
    engine::Vector3 StartingPoint; // local positions
    engine::Vector3 TargetPoint;
    float duration = 0; // a rate per second, despite its name

    static void reflect(engine::ClassBuilder<SimpleMoveTo>& c);

protected:
    void onEnable() override { transform().setLocalPosition(StartingPoint); }
    void update() override;
};

class SimpleRotateBy : public engine::Behaviour {
    VH_COMPONENT(SimpleRotateBy, engine::Behaviour)
public:
    engine::Vector3 rotation; // Euler degrees per frame

    static void reflect(engine::ClassBuilder<SimpleRotateBy>& c);

protected:
    void update() override { transform().Rotate(rotation); }
};

} // namespace Vornhollow
