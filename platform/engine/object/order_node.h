#pragma once
// A place in a world's hierarchy order: every object and scene of the world in one list, in
// walk order (scenes in load order, the surviving scene last; an object, then its children),
// with keys that increase along it. Objects and scenes carry one; only HierarchyOrder reads or
// writes it.

#include <cstdint>

namespace engine::detail {

struct OrderNode {
    uint64_t key = 0;
    OrderNode* prev = nullptr; // null while not in the list
    OrderNode* next = nullptr;
};

} // namespace engine::detail
