#pragma once
// Every clip the game ships, each made from code alone. Names are what scenes put in an
// AudioSource's `clip`; the files are "sounds/NAME.wav" in the scenes folder.

#include "dsp.h"

#include <string>
#include <vector>

namespace soundgen {

struct Clip {
    std::string name;
    std::string description;
    Buffer (*make)();
};

// In the order they are written.
const std::vector<Clip>& catalogue();

// Weapons (weapons.cpp).
Buffer gunshotPistol();
Buffer gunshotRifle();
Buffer gunshotShotgun();
Buffer gunshotSniper();
Buffer gunshotSmg();
Buffer reload();
Buffer dryFire();
Buffer magazineOut();
Buffer magazineIn();
Buffer boltCycle();
Buffer pumpCycle();
Buffer shellLoad();
Buffer shellCasing();

// The player and the menus (effects.cpp).
Buffer footstep1();
Buffer footstep2();
Buffer footstep3();
Buffer footstep4();
Buffer buttonClick();
Buffer pickup();
Buffer purchase();
Buffer levelComplete();
Buffer levelFailed();

// The fight's feedback (combat.cpp).
Buffer hitMarker();
Buffer hitHead();
Buffer killConfirm();
Buffer ricochet();
Buffer bulletWhiz();
Buffer impactDirt();
Buffer heartbeat();
Buffer calloutContact();
Buffer calloutFlanking();
Buffer calloutReloading();
Buffer calloutManDown();

// The helicopter, seamless loops (machines.cpp).
Buffer rotorLoop();
Buffer engineLoop();

// Music, a seamless loop (music.cpp).
Buffer menuTheme();

} // namespace soundgen
