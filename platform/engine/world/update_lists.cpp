#include "engine/world/update_lists.h"

namespace engine {

void UpdateLists::runStarts() {
    // The due starts move to a buffer kept between frames; a start call may queue more.
    std::vector<Behaviour*>& starting = starting_;
    starting.swap(pendingStart_);
    for (Behaviour* b : starting) {
        detail::UpdateEntry& e = b->updates_;
        e.startQueued = false;
        if (b->destroyed() || !b->isActiveAndEnabled() || e.started) continue;
        e.started = true;
        b->start();
        if (!b->isActiveAndEnabled() || b->destroyed()) continue;
        join(*b);
    }
    starting.clear();
}

// Calls fn on every behaviour of the list; entries removed meanwhile are skipped, and the
// holes they leave are closed afterwards.
template <class Fn> void UpdateLists::callEach(List& list, Slot slot, Fn&& fn) {
    // Fixed beforehand, so behaviours joining during the pass first run in the next one.
    const size_t count = list.entries.size();
    for (size_t i = 0; i < count; ++i)
        if (Behaviour* b = list.entries[i]) fn(*b);
    closeHoles(list, slot);
}

void UpdateLists::closeHoles(List& list, Slot slot) {
    if (list.holes == 0) return;
    size_t kept = 0;
    for (Behaviour* b : list.entries) {
        if (!b) continue;
        // For A, null, C the stored index of C goes from 2 to 1, so a later remove clears the
        // right entry.
        b->updates_.*slot = static_cast<int32_t>(kept);
        list.entries[kept++] = b;
    }
    list.entries.resize(kept);
    list.holes = 0;
}

void UpdateLists::runUpdate() {
    callEach(update_, &detail::UpdateEntry::update, [](Behaviour& b) { b.update(); });
}
void UpdateLists::runLateUpdate() {
    callEach(late_, &detail::UpdateEntry::late, [](Behaviour& b) { b.lateUpdate(); });
}
void UpdateLists::runFixedUpdate() {
    callEach(fixed_, &detail::UpdateEntry::fixed, [](Behaviour& b) { b.fixedUpdate(); });
}
void UpdateLists::settleFixed() {
    closeHoles(fixed_, &detail::UpdateEntry::fixed);
}

void UpdateLists::dropDestroyed() {
    // The other lists need no such sweep: World::forget calls disable on each destroyed behaviour.
    std::erase_if(pendingStart_, [](const Behaviour* b) { return b->destroyed(); });
}

} // namespace engine
