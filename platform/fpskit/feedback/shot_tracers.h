#pragma once
// The line a round draws, from the world's combat events: a tracer from the muzzle to where
// every enemy round ended (so a player sees who shoots, and from where), and along every
// `playerTracerEvery`th of the player's. A thin streak of added light that lives a moment, from
// a pool made when it wakes; the flashes, impacts and blood are the renderer's effects, bound to
// the same events. Put one in the scene (the mission prefab has it).
//
// It draws no random numbers of the world: the fight stays the same with or without it.

#include "engine/engine.h"

#include <vector>

namespace engine {
class MeshRenderer;
}

namespace fpskit {

struct ShotEvent;

class ShotTracers : public engine::Behaviour {
    VH_COMPONENT(ShotTracers, engine::Behaviour)
public:
    int poolSize = 24;         // tracers alive at once at most; the oldest gives way
    float tracerTime = 0.07f;  // seconds
    float width = 0.025f;      // metres
    int playerTracerEvery = 3; // one of the player's rounds in this many draws one; 0: none

    // Tracers showing now (tests, benches).
    int active() const;

    static void reflect(engine::ClassBuilder<ShotTracers>& c);

protected:
    void awake() override;
    void lateUpdate() override;

private:
    struct Tracer {
        engine::Ref<engine::GameObject> object;
        engine::MeshRenderer* renderer = nullptr;
        float born = 0;
    };
    void onShot(const ShotEvent& shot);

    std::vector<Tracer> pool_;
    size_t next_ = 0;
    int playerShots_ = 0;
};

} // namespace fpskit
