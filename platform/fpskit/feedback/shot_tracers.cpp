/*
 * Draws shots as glowing bars that fade out, using a ring of cubes made once in awake and then
 * only switched on and off. lateUpdate first gives the frame's shots to onShot, which stretches
 * the next cube from muzzle to end, and then dims or hides each cube showing by its age. An
 * object's active flag is the record of whether its tracer is alive.
 */
#include "fpskit/feedback/shot_tracers.h"

#include "fpskit/combat/combat_events.h"
#include "render/assets/material.h"
#include "render/renderers/mesh_renderer.h"

#include <memory>

namespace fpskit {

using engine::Color;
using engine::Vector3;

namespace {
constexpr Color TracerColour{1.0f, 0.85f, 0.55f, 1};

const std::shared_ptr<const engine::Material>& tracerMaterial() {
    // Built on first use and shared by all tracers; it can stay const because the fading colour is
    // set on each renderer.
    static const auto m = [] {
        auto made = std::make_shared<engine::Material>();
        made->name = "tracer";
        made->blend = engine::BlendMode::Additive;
        made->castsShadows = false;
        return std::shared_ptr<const engine::Material>(made);
    }();
    return m;
}
} // namespace

void ShotTracers::awake() {
    engine::World* world = engine::World::current();
    if (!world) return;
    pool_.resize(static_cast<size_t>(std::max(poolSize, 1)));
    for (size_t i = 0; i < pool_.size(); ++i) {
        engine::GameObject* o = world->createObject("Tracer" + std::to_string(i + 1), gameObject());
        o->setLayer(engine::Layers::IgnoreRaycast);
        auto* renderer = o->addComponent<engine::MeshRenderer>();
        renderer->mesh = engine::PrimitiveMesh::Cube;
        renderer->setMaterial(tracerMaterial());
        pool_[i] = {o, renderer, 0};
        o->setActive(false);
    }
}

int ShotTracers::active() const {
    int n = 0;
    for (const Tracer& t : pool_)
        if (t.object && t.object->activeSelf()) ++n;
    return n;
}

void ShotTracers::onShot(const ShotEvent& shot) {
    // With playerTracerEvery at 3, the player's shots 3, 6 and 9 draw; 0 or less draws none of
    // them. Enemies' shots skip this test and leave the count alone.
    if (shot.byPlayer && (playerTracerEvery <= 0 || ++playerShots_ % playerTracerEvery != 0)) return;
    const Vector3 end = shot.end();
    const float length = Vector3::Distance(shot.muzzle, end);
    // Too short to show, and tested before a cube is taken. It also keeps a zero direction out of
    // LookRotation.
    if (length < 0.5f || pool_.empty()) return;
    // The next one round, so the oldest gives way when every one shows.
    Tracer& t = pool_[next_];
    next_ = (next_ + 1) % pool_.size();
    if (!t.object) return;
    engine::Transform& at = t.object->transform();
    // The cube is stretched about its centre: from z 0 to z 10 it sits at 5 with a z scale of 10.
    at.setPosition((shot.muzzle + end) * 0.5f);
    at.setRotation(engine::Quaternion::LookRotation(end - shot.muzzle));
    at.setLocalScale({width, width, length});
    // The cube may still be dim from its last use.
    t.renderer->color = TracerColour;
    t.born = engine::Time::time();
    t.object->setActive(true);
}

void ShotTracers::lateUpdate() {
    if (const CombatEvents* events = CombatEvents::current())
        for (const ShotEvent& shot : events->shots()) onShot(shot);
    const float now = engine::Time::time();
    for (Tracer& t : pool_) {
        if (!t.object || !t.object->activeSelf()) continue;
        // A quarter through its time a tracer has 75% of its colour. The floor keeps a tracerTime
        // of 0 from dividing by zero.
        const float u = (now - t.born) / std::max(tracerTime, 1e-3f);
        if (u >= 1) {
            t.object->setActive(false);
            continue;
        }
        // Light added to the picture: it fades by dimming.
        t.renderer->color =
            Color{TracerColour.r * (1 - u), TracerColour.g * (1 - u), TracerColour.b * (1 - u), 1};
    }
}

void ShotTracers::reflect(engine::ClassBuilder<ShotTracers>& c) {
    c.field("poolSize", &ShotTracers::poolSize)
        .field("tracerTime", &ShotTracers::tracerTime)
        .field("width", &ShotTracers::width)
        .field("playerTracerEvery", &ShotTracers::playerTracerEvery);
}

} // namespace fpskit
