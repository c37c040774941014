#include "engine/world/hierarchy_order.h"

#include "engine/object/game_object.h"
#include "engine/object/scene.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <vector>

namespace engine {

using detail::OrderNode;

namespace {
constexpr uint64_t kEnd = uint64_t(1) << 63;       // every key is below
constexpr uint64_t kSurviving = uint64_t(1) << 62; // the surviving scene's first key
constexpr uint64_t kStep = uint64_t(1) << 32;      // the largest gap left before a new entry
// A range of 2^i keys is sparse enough to spread out when it holds at most 2^i / 1.5^i entries.
constexpr double kDensityBase = 1.5;

// The last object of the subtree in walk order, destroyed ones (and their subtrees) left out.
GameObject& lastLive(GameObject& object) {
    GameObject* at = &object;
    for (;;) {
        const auto& children = at->children();
        auto it =
            std::find_if(children.rbegin(), children.rend(), [](GameObject* c) { return !c->destroyed(); });
        if (it == children.rend()) return *at;
        at = *it;
    }
}
} // namespace

HierarchyOrder::HierarchyOrder() {
    head_.prev = head_.next = &head_;
}

void HierarchyOrder::sceneAdded(Scene& scene, Scene& surviving) {
    if (&scene == &surviving) {
        OrderNode& node = scene.order_;
        node.prev = head_.prev;
        node.next = &head_;
        head_.prev->next = &node;
        head_.prev = &node;
        node.key = kSurviving;
        return;
    }
    insertAfter(*surviving.order_.prev, scene.order_);
}

void HierarchyOrder::sceneRemoved(Scene& scene) {
    unlink(scene.order_);
}

void HierarchyOrder::removed(GameObject& object) {
    unlink(object.order_);
}

// Called for every new object: defined before its callers so that it inlines.
inline void HierarchyOrder::insertAfter(OrderNode& before, OrderNode& node) {
    node.prev = &before;
    node.next = before.next;
    before.next->prev = &node;
    before.next = &node;
    const uint64_t low = before.key;
    const uint64_t high = node.next == &head_ ? kEnd : node.next->key;
    const uint64_t gap = high - low;
    if (gap >= 2) {
        // Entries mostly arrive in walk order, each after the last: take a small part of the gap.
        node.key = low + (gap >= 32 ? std::min(gap / 16, kStep) : gap / 2);
        return;
    }
    spreadAround(node);
}

void HierarchyOrder::placed(GameObject& object) {
    // What comes before it: the last of the previous live sibling's subtree, else the parent
    // (or the scene).
    const auto& siblings = object.parent_ ? object.parent_->children_ : object.scene_->roots_;
    assert(!siblings.empty() && siblings.back() == &object && "placed() takes the last of its list");
    OrderNode* before = object.parent_ ? &object.parent_->order_ : &object.scene_->order_;
    for (size_t i = siblings.size() - 1; i-- > 0;)
        if (!siblings[i]->destroyed()) {
            before = &lastLive(*siblings[i]).order_;
            break;
        }

    if (!object.order_.prev) { // new
        insertAfter(*before, object.order_);
        return;
    }
    // Moved with its subtree: out of its old place, then in walk order after `before`.
    std::vector<GameObject*> subtree;
    std::vector<GameObject*> stack{&object};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        subtree.push_back(o);
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it)
            if (!(*it)->destroyed()) stack.push_back(*it);
    }
    for (GameObject* o : subtree) unlink(o->order_);
    for (GameObject* o : subtree) {
        insertAfter(*before, o->order_);
        before = &o->order_;
    }
}

void HierarchyOrder::unlink(OrderNode& node) {
    if (!node.prev) return;
    node.prev->next = node.next;
    node.next->prev = node.prev;
    node.prev = node.next = nullptr;
}

// `at` is in the list without a key of its own. Finds the smallest aligned range of keys
// around its predecessor's that is sparse enough with it, and spreads the range's entries
// evenly over it.
void HierarchyOrder::spreadAround(OrderNode& at) {
    const uint64_t anchor = at.prev->key;
    OrderNode* first = &at;
    OrderNode* last = &at;
    size_t count = 1;
    for (int bits = 1; bits < 64; ++bits) {
        const uint64_t size = uint64_t(1) << bits;
        const uint64_t low = anchor & ~(size - 1);
        const uint64_t high = low + size;
        while (first->prev != &head_ && first->prev->key >= low) {
            first = first->prev;
            ++count;
        }
        while (last->next != &head_ && last->next->key < high) {
            last = last->next;
            ++count;
        }
        if (static_cast<double>(count) > static_cast<double>(size) / std::pow(kDensityBase, bits)) continue;
        // At least 2 apart, so that none lands on the list's head (key 0) or outside the range.
        const uint64_t step = size / count;
        uint64_t key = low + step / 2;
        for (OrderNode* n = first;; n = n->next) {
            n->key = key;
            key += step;
            if (n == last) break;
        }
        return;
    }
    assert(false && "more entries than the keys can hold");
}

} // namespace engine
