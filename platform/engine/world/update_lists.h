#pragma once
// The per-frame lists of a world: the behaviours waiting for their start call, and those whose
// update, lateUpdate and fixedUpdate run, each list in the order its behaviours joined. Only
// the hooks a class overrides put it in a list. A behaviour taken out during a pass leaves a
// hole, skipped, and closed after the pass.

#include "engine/object/component.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class UpdateLists {
public:
    // A behaviour became active and enabled: queued for start the first time, and otherwise
    // back in the lists of the hooks its class overrides.
    void enable(Behaviour& b);
    // It is no longer active and enabled (or is being destroyed): out of every list.
    void disable(Behaviour& b);

    // The start calls that are due; each behaviour then joins its lists.
    void runStarts();
    void runUpdate();
    void runLateUpdate();
    void runFixedUpdate();
    // Closes the holes of the fixed list, which no pass may visit while the game is paused.
    void settleFixed();
    // Drops destroyed behaviours from the start queue, before their memory is freed.
    void dropDestroyed();

private:
    struct List {
        std::vector<Behaviour*> entries;
        size_t holes = 0;
    };
    using Slot = int32_t detail::UpdateEntry::*;

    void join(Behaviour& b);
    static void add(List& list, Slot slot, Behaviour& b);
    static void remove(List& list, Slot slot, Behaviour& b);
    template <class Fn> static void callEach(List& list, Slot slot, Fn&& fn);
    static void closeHoles(List& list, Slot slot);

    std::vector<Behaviour*> pendingStart_;
    std::vector<Behaviour*> starting_; // runStarts' buffer
    List update_, late_, fixed_;
};

// Called for every enable and disable: defined here so that they inline.

inline void UpdateLists::enable(Behaviour& b) {
    detail::UpdateEntry& e = b.updates_;
    if (e.started) {
        join(b);
    } else if (!e.startQueued) {
        e.startQueued = true;
        pendingStart_.push_back(&b);
    }
}

inline void UpdateLists::disable(Behaviour& b) {
    remove(update_, &detail::UpdateEntry::update, b);
    remove(late_, &detail::UpdateEntry::late, b);
    remove(fixed_, &detail::UpdateEntry::fixed, b);
}

inline void UpdateLists::join(Behaviour& b) {
    const TypeInfo& t = b.type();
    if (t.hasUpdate()) add(update_, &detail::UpdateEntry::update, b);
    if (t.hasLateUpdate()) add(late_, &detail::UpdateEntry::late, b);
    if (t.hasFixedUpdate()) add(fixed_, &detail::UpdateEntry::fixed, b);
}

inline void UpdateLists::add(List& list, Slot slot, Behaviour& b) {
    int32_t& at = b.updates_.*slot;
    if (at >= 0) return;
    at = static_cast<int32_t>(list.entries.size());
    list.entries.push_back(&b);
}

inline void UpdateLists::remove(List& list, Slot slot, Behaviour& b) {
    int32_t& at = b.updates_.*slot;
    if (at < 0) return;
    list.entries[static_cast<size_t>(at)] = nullptr;
    at = -1;
    ++list.holes;
}

} // namespace engine
