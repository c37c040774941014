#pragma once
// The displays the game's HUD reads: the player's health and the current gun's ammunition.
// The kit writes them; the game reads them and may raise the health (a health kit), which then
// stands until the kit writes again.

#include "engine/engine.h"

namespace fpskit {

class HealthReadout : public engine::Behaviour {
    VH_COMPONENT(HealthReadout, engine::Behaviour)
public:
    float hitPoints = 100; // the player's hit points, 100 = full

    static void reflect(engine::ClassBuilder<HealthReadout>& c);
};

class AmmoReadout : public engine::Behaviour {
    VH_COMPONENT(AmmoReadout, engine::Behaviour)
public:
    int loaded = 0;  // rounds in the current gun's magazine
    int reserve = 0; // rounds carried for it beyond the magazine

    static void reflect(engine::ClassBuilder<AmmoReadout>& c);
};

} // namespace fpskit
