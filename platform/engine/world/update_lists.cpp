#include "engine/world/update_lists.h"

namespace engine {

void UpdateLists::enable(Behaviour& b) {
    detail::UpdateEntry& e = b.updates_;
    if (e.started) {
        join(b);
    } else if (!e.startQueued) {
        e.startQueued = true;
        pendingStart_.push_back(&b);
    }
}

void UpdateLists::disable(Behaviour& b) {
    remove(update_, &detail::UpdateEntry::update, b);
    remove(late_, &detail::UpdateEntry::late, b);
    remove(fixed_, &detail::UpdateEntry::fixed, b);
}

void UpdateLists::join(Behaviour& b) {
    const TypeInfo& t = b.type();
    if (t.hasUpdate()) add(update_, &detail::UpdateEntry::update, b);
    if (t.hasLateUpdate()) add(late_, &detail::UpdateEntry::late, b);
    if (t.hasFixedUpdate()) add(fixed_, &detail::UpdateEntry::fixed, b);
}

void UpdateLists::add(List& list, Slot slot, Behaviour& b) {
    int32_t& at = b.updates_.*slot;
    if (at >= 0) return;
    at = static_cast<int32_t>(list.entries.size());
    list.entries.push_back(&b);
}

void UpdateLists::remove(List& list, Slot slot, Behaviour& b) {
    int32_t& at = b.updates_.*slot;
    if (at < 0) return;
    list.entries[static_cast<size_t>(at)] = nullptr;
    at = -1;
    ++list.holes;
}

void UpdateLists::runStarts() {
    std::vector<Behaviour*> starting;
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
}

// Calls fn on every behaviour of the list; entries removed meanwhile are skipped, and the
// holes they leave are closed afterwards.
template <class Fn> void UpdateLists::callEach(List& list, Slot slot, Fn&& fn) {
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
    std::erase_if(pendingStart_, [](const Behaviour* b) { return b->destroyed(); });
}

} // namespace engine
