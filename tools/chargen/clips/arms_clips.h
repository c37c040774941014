#pragma once
// The first-person arms' clips, on the arms rig, for each gun N (0..4, the shop's order):
//   idle_N, walk_N   held at the ready, breathing or bobbing with the steps, looping
//   fire_N           one shot's kick (and the shotgun's pump, the sniper rifle's bolt:
//                    "pump", "bolt"), as long as the gun's time between shots allows
//   reload_N         as long as the gun's reload ("magazine_out", "magazine_in", "shell",
//                    "bolt")
//   draw_N           the gun brought up into view

#include "animation/clips/clip.h"

#include <vector>

namespace chargen {

std::vector<animation::Clip> armsClips();

// The seconds the game gives a gun to fire again and to reload, which the clips fit.
float fireInterval(int gun);
float reloadTime(int gun);

} // namespace chargen
