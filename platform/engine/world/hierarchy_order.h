#pragma once
// Keeps the keys of a world's hierarchy order as objects are created, moved and destroyed, so
// that a query never has to walk the hierarchy. The order is a list with increasing keys
// (see object/order_node.h); a new entry takes a key between its neighbours', and when they
// have none to spare, the smallest surrounding range of keys that is sparse enough is spread
// out evenly: amortized O(log n) per insertion, and removals cost nothing.
//
// Adding and removing an object happen for every object made, so they are inline here.

#include "engine/object/game_object.h"
#include "engine/object/order_node.h"
#include "engine/object/scene.h"

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstdint>

namespace engine {

class HierarchyOrder {
public:
    HierarchyOrder();
    HierarchyOrder(const HierarchyOrder&) = delete;
    HierarchyOrder& operator=(const HierarchyOrder&) = delete;

    // A scene, the last of the loaded ones or (first of all) the surviving one.
    void sceneAdded(Scene& scene, Scene& surviving);
    void sceneRemoved(Scene& scene) { unlink(scene.order_); }
    // A new object, just put last among its parent's children or its scene's roots.
    void added(GameObject& object) { insertAfter(predecessor(object), object.order_); }
    // An object moved there with its subtree.
    void moved(GameObject& object);
    // A destroyed object leaves the order, before its memory is freed; its descendants leave one
    // by one. Until then it keeps its place: new entries may go on either side of it.
    static void removed(GameObject& object) { unlink(object.order_); }

private:
    // Every key is below; the surviving scene's first key.
    static constexpr uint64_t kEnd = uint64_t(1) << 63;
    static constexpr uint64_t kSurviving = uint64_t(1) << 62;
    static constexpr uint64_t kStep = uint64_t(1) << 32; // the largest gap left before a new entry

    static GameObject& lastLive(GameObject& object);
    static detail::OrderNode& predecessor(GameObject& object);
    void insertAfter(detail::OrderNode& before, detail::OrderNode& node);
    void spreadAround(detail::OrderNode& at);
    static void unlink(detail::OrderNode& node);

    // The list runs from head_ (key 0) to tail_ (key kEnd), neither of them an entry.
    detail::OrderNode head_;
    detail::OrderNode tail_;
};

// The last object of the subtree in walk order, destroyed ones (and their subtrees) left out.
inline GameObject& HierarchyOrder::lastLive(GameObject& object) {
    GameObject* at = &object;
    for (;;) {
        const auto& children = at->children_;
        auto it =
            std::find_if(children.rbegin(), children.rend(), [](GameObject* c) { return !c->destroyed_; });
        if (it == children.rend()) return *at;
        at = *it;
    }
}

// What comes before an object that is last in its list: the last of the previous live sibling's
// subtree, else the parent (or the scene).
inline detail::OrderNode& HierarchyOrder::predecessor(GameObject& object) {
    GameObject* parent = object.parent_;
    const auto& siblings = parent ? parent->children_ : object.scene_->roots_;
    assert(!siblings.empty() && siblings.back() == &object &&
           "entries join the order as the last of their list");
    for (auto it = siblings.end() - 1; it != siblings.begin();) {
        GameObject* sibling = *--it;
        if (!sibling->destroyed_) return lastLive(*sibling).order_;
    }
    return parent ? parent->order_ : object.scene_->order_;
}

inline void HierarchyOrder::insertAfter(detail::OrderNode& before, detail::OrderNode& node) {
    detail::OrderNode& after = *before.next;
    node.prev = &before;
    node.next = &after;
    after.prev = &node;
    before.next = &node;
    const uint64_t gap = after.key - before.key;
    if (gap >= 2) {
        // Entries mostly arrive in walk order, each after the last: take a small part of the gap.
        node.key = before.key + (gap >= 32 ? std::min(gap / 16, kStep) : gap / 2);
        return;
    }
    spreadAround(node);
}

inline void HierarchyOrder::unlink(detail::OrderNode& node) {
    if (!node.prev) return;
    node.prev->next = node.next;
    node.next->prev = node.prev;
    node.prev = node.next = nullptr;
}

} // namespace engine
