#pragma once
// Markers for a scene editor, with no effect in play: DrawGizmosScript stands for a black
// sphere of radius 1 at its object, DrawGizmosScript1 for a blue one of radius 2.
// TestCompression does nothing.

#include "engine/engine.h"

namespace Vornhollow {

class DrawGizmosScript : public engine::Behaviour {
    VH_COMPONENT(DrawGizmosScript, engine::Behaviour)
public:
    static constexpr float markerRadius = 1;
    static engine::Color markerColor() { return engine::Color::black(); }
    static void reflect(engine::ClassBuilder<DrawGizmosScript>&) {}
};

class DrawGizmosScript1 : public engine::Behaviour {
    VH_COMPONENT(DrawGizmosScript1, engine::Behaviour)
public:
    static constexpr float markerRadius = 2;
    static engine::Color markerColor() { return engine::Color::blue(); }
    static void reflect(engine::ClassBuilder<DrawGizmosScript1>&) {}
};

class TestCompression : public engine::Behaviour {
    VH_COMPONENT(TestCompression, engine::Behaviour)
public:
    static void reflect(engine::ClassBuilder<TestCompression>&) {}
};

} // namespace Vornhollow
