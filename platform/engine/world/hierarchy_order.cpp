#include "engine/world/hierarchy_order.h"

#include <cassert>
#include <cmath>
#include <vector>

namespace engine {

using detail::OrderNode;

namespace {
// A range of 2^i keys is sparse enough to spread out when it holds at most 2^i / 1.5^i entries.
constexpr double kDensityBase = 1.5;
} // namespace

HierarchyOrder::HierarchyOrder() {
    head_.next = &tail_;
    tail_.prev = &head_;
    tail_.key = kEnd;
}

void HierarchyOrder::sceneAdded(Scene& scene, Scene& surviving) {
    if (&scene == &surviving) {
        OrderNode& node = scene.order_;
        node.prev = tail_.prev;
        node.next = &tail_;
        tail_.prev->next = &node;
        tail_.prev = &node;
        node.key = kSurviving;
        return;
    }
    insertAfter(*surviving.order_.prev, scene.order_);
}

void HierarchyOrder::moved(GameObject& object) {
    // Out of its old place with its subtree, then in walk order after what now comes before it.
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
    OrderNode* before = &predecessor(object);
    for (GameObject* o : subtree) {
        insertAfter(*before, o->order_);
        before = &o->order_;
    }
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
        while (last->next != &tail_ && last->next->key < high) {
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
