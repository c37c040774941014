/*
 * Answers "all components of this type, derived ones included" in hierarchy order. byType_ lists
 * live components by exact class in no useful order, while caches_ holds a sorted list per queried
 * type. Adding and removing only note the change in the caches of the class and its bases; the
 * next query rebuilds or merges. Moving an object discards the sorted lists.
 */
#include "engine/world/query_index.h"

#include "engine/object/game_object.h"

#include <algorithm>

namespace engine {

// Hierarchy order: by object, then by when the component was added to it.
bool QueryIndex::before(const Component* a, const Component* b) {
    // Keys may be respread at any time, but that keeps their relative order, so lists already
    // sorted stay sorted.
    const uint64_t ka = a->gameObject()->hierarchyOrder(), kb = b->gameObject()->hierarchyOrder();
    return ka != kb ? ka < kb : a->index_.sequence < b->index_.sequence;
}

void QueryIndex::add(Component& c) {
    const uint32_t id = c.type().id();
    if (byType_.size() <= id) byType_.resize(id + 1);
    c.index_.typeSlot = static_cast<int32_t>(byType_[id].size());
    c.index_.sequence = sequence_++;
    byType_[id].push_back(&c);
    if (caches_.empty()) return;
    // Unsorted caches are skipped: their rebuild collects from byType_ anyway.
    for (const TypeInfo* t = &c.type(); t; t = t->base())
        if (t->id() < caches_.size() && caches_[t->id()].sorted) caches_[t->id()].added.push_back(&c);
}

void QueryIndex::remove(Component& c) {
    // A negative slot means not listed, so a second removal does nothing.
    if (c.index_.typeSlot < 0) return;
    auto& list = byType_[c.type().id()];
    Component* last = list.back();
    // The last entry fills the hole: removing A from [A, B, C] leaves [C, B]. If c is itself the
    // last, it is written over itself, which is why its slot is reset only afterwards.
    list[static_cast<size_t>(c.index_.typeSlot)] = last;
    last->index_.typeSlot = c.index_.typeSlot;
    list.pop_back();
    c.index_.typeSlot = -1;
    if (caches_.empty()) return;
    for (const TypeInfo* t = &c.type(); t; t = t->base())
        if (t->id() < caches_.size()) caches_[t->id()].destroyed = true;
}

void QueryIndex::objectMoved(GameObject& object) {
    // The keys must be updated first. A moved subtree can change places in any cached list, so all
    // are dropped.
    order_.moved(object);
    for (Cache& cache : caches_) {
        cache.sorted = false;
        cache.destroyed = false;
        cache.added.clear();
        cache.all.reset();
    }
}

void QueryIndex::rebuild(const TypeInfo& type, Cache& cache) {
    auto all = std::make_shared<std::vector<Component*>>();
    auto collect = [&](auto& self, const TypeInfo& t) -> void {
        // byType_ only reaches as far as the highest type id added so far.
        if (t.id() < byType_.size()) all->insert(all->end(), byType_[t.id()].begin(), byType_[t.id()].end());
        for (const TypeInfo* d : t.derived()) self(self, *d);
    };
    collect(collect, type);
    std::sort(all->begin(), all->end(), [](const Component* a, const Component* b) { return before(a, b); });
    cache.all = std::move(all);
    cache.added.clear();
    cache.sorted = true;
    cache.destroyed = false;
}

// Sorts the added components in and leaves the destroyed ones out, into a new list: a visit
// in progress keeps the old one.
void QueryIndex::merge(Cache& cache) {
    // Reads through the cached pointers, so a removed component's memory must last until its
    // caches have been merged or discarded.
    auto gone = [](const Component* c) { return c->destroyed(); };
    std::erase_if(cache.added, gone);
    std::sort(cache.added.begin(), cache.added.end(),
              [](const Component* a, const Component* b) { return before(a, b); });
    auto all = std::make_shared<std::vector<Component*>>();
    all->reserve(cache.all->size() + cache.added.size());
    auto next = cache.added.begin();
    // A merge of two sorted lists. With keys A 10, B 30 (destroyed), C 50 and added E 20, D 40,
    // the result is A, E, D, C.
    for (Component* c : *cache.all) {
        if (gone(c)) continue;
        for (; next != cache.added.end() && before(*next, c); ++next) all->push_back(*next);
        all->push_back(c);
    }
    all->insert(all->end(), next, cache.added.end());
    cache.all = std::move(all);
    cache.added.clear();
    cache.destroyed = false;
}

// The returned list is not altered later: it misses components added after the call and still
// holds those destroyed since.
std::shared_ptr<const std::vector<Component*>> QueryIndex::all(const TypeInfo& type) {
    if (caches_.size() <= type.id()) caches_.resize(type.id() + 1);
    Cache& cache = caches_[type.id()];
    if (!cache.sorted)
        rebuild(type, cache);
    else if (cache.destroyed || !cache.added.empty())
        merge(cache);
    return cache.all;
}

// Clears pointers to destroyed components out of the sorted caches, for use before their memory is
// freed. Caches with additions alone wait for their next query.
void QueryIndex::dropDestroyed() {
    for (Cache& cache : caches_)
        if (cache.sorted && cache.destroyed) merge(cache);
}

} // namespace engine
