// Queries of the world: components by class in hierarchy order, objects by tag and by path.
#include "engine/world/world.h"

#include <algorithm>

namespace engine {

// The index lists components in hierarchy order, so the first findable entry is the answer; the
// list can also hold entries that are not findable, hence the test.
Component* World::findFirst(const TypeInfo& type) {
    for (Component* c : *index_.all(type))
        if (c->findable_) return c;
    return nullptr;
}

std::vector<Component*> World::findAll(const TypeInfo& type) {
    std::vector<Component*> out;
    for (Component* c : *index_.all(type))
        if (c->findable_) out.push_back(c);
    return out;
}

// Walks end innermost first, so restoring outer unlinks this one, and lowering the count gives
// back the highest buffer in use.
World::ActiveWalk::~ActiveWalk() {
    world.walks_ = outer;
    if (snapshot) --world.walkSnapshotsInUse_;
}

void World::takeWalkSnapshots() {
    // The walks without one are the innermost; outer ones took theirs at an earlier change.
    // Buffers go outermost first, so that they are given back in the order walks end.
    size_t taking = 0;
    for (ActiveWalk* walk = walks_; walk && !walk->snapshot; walk = walk->outer) ++taking;
    // Growing this list moves only the pointers, so the vectors that outer walks already use stay
    // where they are.
    while (walkSnapshots_.size() < walkSnapshotsInUse_ + taking)
        walkSnapshots_.push_back(std::make_unique<std::vector<Component*>>());
    size_t slot = walkSnapshotsInUse_ + taking;
    walkSnapshotsInUse_ = slot;
    // Filled from the innermost walk outward: with 1 buffer in use and 2 walks to serve, slot
    // starts at 3, the inner walk gets buffer 2 and the outer one buffer 1.
    for (ActiveWalk* walk = walks_; walk && !walk->snapshot; walk = walk->outer) {
        std::vector<Component*>& rest = *walkSnapshots_[--slot];
        rest.clear();
        // The walk has already moved next past the component being visited, so that one is not
        // visited twice.
        for (size_t i = walk->next; i < walk->list.size(); ++i)
            if (walk->list[i]->findable_) rest.push_back(walk->list[i]);
        walk->snapshot = &rest;
    }
}

namespace {
// Parents come before children, and a true from fn ends the whole search; an inactive object cuts
// off its subtree.
template <class Fn> bool walkActive(GameObject& o, Fn& fn) {
    if (!o.activeInHierarchy()) return false;
    if (fn(o)) return true;
    for (GameObject* c : o.children())
        if (walkActive(*c, fn)) return true;
    return false;
}
} // namespace

GameObject* World::findWithTag(std::string_view tag) {
    GameObject* found = nullptr;
    auto match = [&](GameObject& o) {
        if (o.tag() != tag) return false;
        found = &o;
        return true;
    };
    for (Scene* scene : loadedView_)
        for (GameObject* root : scene->roots_)
            if (walkActive(*root, match)) return found;
    for (GameObject* root : surviving_->roots_)
        if (walkActive(*root, match)) return found;
    return nullptr;
}

std::vector<GameObject*> World::findAllWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    findAllWithTag(tag, out);
    return out;
}

void World::findAllWithTag(std::string_view tag, std::vector<GameObject*>& out) {
    out.clear();
    auto match = [&](GameObject& o) {
        if (o.tag() == tag) out.push_back(&o);
        return false;
    };
    for (Scene* scene : loadedView_)
        for (GameObject* root : scene->roots_) walkActive(*root, match);
    for (GameObject* root : surviving_->roots_) walkActive(*root, match);
}

GameObject* World::findByPath(std::string_view path) {
    // For "Root/Child/Leaf", first is "Root" and rest is "Child/Leaf"; without a slash, first is
    // the whole path.
    const size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    const std::string_view rest =
        slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    auto lookIn = [&](Scene& scene) -> GameObject* {
        for (GameObject* root : scene.roots_) {
            // Destroyed roots can stay listed while a batch of destroys runs. A root without the
            // rest of the path does not end the search, since a later one may share its name.
            if (root->name_ != first || root->destroyed_) continue;
            if (rest.empty()) return root;
            if (GameObject* found = root->find(rest)) return found;
        }
        return nullptr;
    };
    for (Scene* scene : loadedView_)
        if (!scene->building_)
            if (GameObject* found = lookIn(*scene)) return found;
    return lookIn(*surviving_);
}

} // namespace engine
