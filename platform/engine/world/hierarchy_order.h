#pragma once
// Keeps the keys of a world's hierarchy order as objects are created, moved and destroyed, so
// that a query never has to walk the hierarchy. The order is a list with increasing keys
// (see object/order_node.h); a new entry takes a key between its neighbours', and when they
// have none to spare, the smallest surrounding range of keys that is sparse enough is spread
// out evenly: amortized O(log n) per insertion, and removals cost nothing.

#include "engine/object/order_node.h"

#include <cstddef>
#include <cstdint>

namespace engine {

class GameObject;
class Scene;

class HierarchyOrder {
public:
    HierarchyOrder();
    HierarchyOrder(const HierarchyOrder&) = delete;
    HierarchyOrder& operator=(const HierarchyOrder&) = delete;

    // A scene, the last of the loaded ones or (first of all) the surviving one.
    void sceneAdded(Scene& scene, Scene& surviving);
    void sceneRemoved(Scene& scene);
    // An object just put last among its parent's children or its scene's roots (new, or moved
    // there with its subtree).
    void placed(GameObject& object);
    // A destroyed object leaves the order, before its memory is freed; its descendants leave one
    // by one. Until then it keeps its place: new entries may go on either side of it.
    static void removed(GameObject& object);

private:
    void insertAfter(detail::OrderNode& before, detail::OrderNode& node);
    void spreadAround(detail::OrderNode& at);
    static void unlink(detail::OrderNode& node);

    detail::OrderNode head_; // key 0, before everything; the list is circular through it
};

} // namespace engine
