#pragma once
// The world's short-lived effects: particles (muzzle flashes, impact dust and sparks, splinters,
// smoke, blood mist) and decals (bullet holes that fade). Plain arrays owned by the world,
// advanced at the end of every frame and drawn in the effects pass; they are no scene objects
// and nothing collides with them. Their random spread comes from a sequence of their own, so
// effects never change what the game's random numbers give.
//
//   Effects::current()->impact(hit.point, hit.normal, ImpactKind::Sparks);
//
// The quality tier caps how many particles live at once (the oldest give way); blood mist is
// left out when the setting "graphics.blood" is 0.

#include "engine/math/color.h"
#include "engine/math/vector3.h"
#include "engine/world/world.h"
#include "render/assets/material.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

enum class ImpactKind { Dust, Sparks, Splinters };

struct Particle {
    Vector3 position, velocity;
    Color color = Color::white();             // straight, not premultiplied; alpha fades to 0 over the life
    float size = 0.1f;                        // metres across
    float growth = 0;                         // metres a second
    float life = 1, age = 0;                  // seconds
    float gravity = 0;                        // metres a second², downwards
    float drag = 0;                           // the share of speed lost a second
    BlendMode blend = BlendMode::Transparent; // or Additive (light: flashes, sparks)
};

struct Decal {
    Vector3 position, normal; // on the surface, facing out of it
    float size = 0.1f;        // metres across
    Color color{0.05f, 0.045f, 0.04f, 0.9f};
    float life = 20, age = 0; // seconds; the last quarter fades
};

class Effects : public WorldSystem {
public:
    static constexpr std::string_view bloodSettingKey = "graphics.blood";
    static constexpr size_t maxDecals = 96;

    explicit Effects(World&) {}

    // The current world's effects (made on first use), or null without a world.
    static Effects* current();

    // `scale` sizes it and its spacing along the barrel (1: as seen on a gun a few metres off).
    void muzzleFlash(Vector3 muzzle, Vector3 direction, float scale = 1);
    void impact(Vector3 point, Vector3 normal, ImpactKind kind);
    void bloodMist(Vector3 point, Vector3 direction);
    void smoke(Vector3 at, float strength = 1);
    void bulletHole(Vector3 point, Vector3 normal);

    void emit(const Particle& p);
    void addDecal(const Decal& d);

    const std::vector<Particle>& particles() const { return particles_; }
    const std::vector<Decal>& decals() const { return decals_; }

    // Moves and ages everything by `seconds`, dropping what has lived out its life.
    void step(float seconds);
    void endFrame() override;

    // Whether blood mist is shown ("graphics.blood", 1 unless set to 0).
    static bool bloodShown();

private:
    float spread(); // -1..1
    Vector3 jitter(Vector3 around, float amount);
    std::vector<Particle> particles_;
    std::vector<Decal> decals_;
    uint32_t seed_ = 0x9e3779b9u;
    size_t oldest_ = 0; // where the next particle goes once the tier's cap is reached
};

} // namespace engine
