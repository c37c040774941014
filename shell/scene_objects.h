#pragma once
// Small helpers for scene objects a scene may leave empty.

#include "engine/engine.h"

#include <array>
#include <vector>

namespace Vornhollow {

// Sets the object's own active flag; an empty or destroyed reference is skipped.
inline void setActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* o = object.get(); o && !o->destroyed()) o->setActive(active);
}

// The entry at index, or an empty reference when the list is shorter.
inline engine::Ref<engine::GameObject> entryAt(const std::vector<engine::Ref<engine::GameObject>>& list,
                                               size_t index) {
    return index < list.size() ? list[index] : engine::Ref<engine::GameObject>();
}

// Hides the lock icon of every unlocked entry: locks[i] covers entry i. Locks of locked entries
// stay as the scene has them.
template <std::size_t N>
inline void hideUnlockedLocks(const std::array<bool, N>& unlocked,
                              const std::vector<engine::Ref<engine::GameObject>>& locks) {
    for (std::size_t i = 0; i < N; ++i)
        if (unlocked[i]) setActive(entryAt(locks, i), false);
}

} // namespace Vornhollow
