#pragma once
// "CharacterPoses": a showroom of the soldiers, one in each of its clips, in the uniforms of the
// three maps, for pictures of the poses (docs/animation.md) and for a look at the models by eye.
// No level loads it.

#include "mapgen/scene.h"

namespace mapgen {

void addShowroom(Files& scenes);

} // namespace mapgen
