#include "mission/referee/level_unlocks.h"

#include "storage/data_centre.h"

#include <algorithm>
#include <array>

namespace Vornhollow {

namespace {
// The index is clamped into the array (with the guard on level 8 it is always 1..9).
template <std::size_t N> void unlock(std::array<bool, N>& flags, int index) {
    flags[static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(N) - 1))] = true;
}
} // namespace

void recordLevelUnlocks(int baseId, int level) {
    switch (baseId) {
    case 1:
        if (level <= 8)
            unlock(DataCentre::UnlockLevel1, level + 1);
        else if (level == 9)
            DataCentre::UnlockBase[1] = true;
        break;
    case 2:
        if (level <= 8)
            unlock(DataCentre::UnlockLevel2, level + 1);
        else if (level == 9)
            DataCentre::UnlockBase[2] = true;
        break;
    case 3:
        if (level <= 8) unlock(DataCentre::UnlockLevel3, level + 1);
        break;
    default:
        break;
    }
}

} // namespace Vornhollow
