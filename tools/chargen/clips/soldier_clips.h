#pragma once
// The soldier's clips, on the soldier's skeleton:
//   idle, walk, run        standing and moving with the rifle at the ready, looping; walk and
//                          run tell "step" as each foot comes down
//   aim                    the rifle shouldered, looping
//   fire                   the kick of one shot through the arms and shoulders, to add over aim
//   reload                 the arms change the magazine ("magazine_out", "magazine_in", "bolt")
//   crouch, cover          down into a crouch behind cover, and held there, looping
//   hit_head, hit_body,    a flinch where a shot struck, to add over anything
//   hit_legs, hit_left, hit_right
//   death_back, death_forward, death_crumple
//                          falls that end lying on the ground ("fall" as the body lands)
//   hold_0 .. hold_4       standing easy with each of the five guns, for the shop, looping

#include "animation/clips/clip.h"

#include <vector>

namespace chargen {

std::vector<animation::Clip> soldierClips();

} // namespace chargen
