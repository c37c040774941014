#pragma once
// What winning a level opens: the next level of the same map, or after the tenth level the
// next map (nothing after the last level of map 3). Flags are only ever set.

namespace Vornhollow {

// Sets the unlock flag in DataCentre for having won level index `level` (0..9) of map `baseId`
// (1..3); another map changes nothing. Does not save.
void recordLevelUnlocks(int baseId, int level);

} // namespace Vornhollow
