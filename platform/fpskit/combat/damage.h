#pragma once
// One blow: how much, where it struck, which way it travelled, who dealt it and with what.
// Guns and enemies build it; a Damageable takes it and the combat events report it.

#include "engine/math/vector3.h"

namespace engine {
class Component;
class GameObject;
} // namespace engine

namespace fpskit {

// The region of a body a hit struck. An enemy's head takes more damage, its legs less;
// animation plays the flinch of the region.
enum class BodyPart { Body, Head, Legs };

struct Damage {
    float amount = 0;
    BodyPart part = BodyPart::Body;
    engine::Vector3 point;     // where it struck, world
    engine::Vector3 direction; // the way it travelled, unit length (zero when unknown)
    engine::GameObject* source = nullptr;
    engine::Component* weapon = nullptr; // the Gun, or the EnemyBrain for an enemy's rifle
    bool byPlayer = false;               // dealt by the player's guns
};

} // namespace fpskit
