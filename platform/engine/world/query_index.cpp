#include "engine/world/query_index.h"

#include "engine/world/world.h"

#include <algorithm>

namespace engine {

void QueryIndex::add(Component& c) {
    const uint32_t id = c.type().id();
    if (byType_.size() <= id) byType_.resize(id + 1);
    c.index_.typeSlot = static_cast<int32_t>(byType_[id].size());
    byType_[id].push_back(&c);
    structureChanged();
}

void QueryIndex::remove(Component& c) {
    if (c.index_.typeSlot < 0) return;
    auto& list = byType_[c.type().id()];
    Component* last = list.back();
    list[static_cast<size_t>(c.index_.typeSlot)] = last;
    last->index_.typeSlot = c.index_.typeSlot;
    list.pop_back();
    c.index_.typeSlot = -1;
}

void QueryIndex::ensureHierarchyOrder() {
    if (orderEpoch_ == structureEpoch_) return;
    uint64_t next = 0;
    auto walk = [&](auto& self, GameObject& o) -> void {
        o.hierarchyOrder_ = next++;
        for (Component* c : o.components()) c->index_.orderKey = next++;
        for (GameObject* child : o.children()) self(self, *child);
    };
    for (Scene* scene : world_.loadedScenes())
        for (GameObject* root : scene->roots()) walk(walk, *root);
    for (GameObject* root : world_.survivingScene().roots()) walk(walk, *root);
    orderEpoch_ = structureEpoch_;
}

std::shared_ptr<const std::vector<Component*>> QueryIndex::all(const TypeInfo& type) {
    if (caches_.size() <= type.id()) caches_.resize(type.id() + 1);
    Cache& cache = caches_[type.id()];
    if (cache.epoch == structureEpoch_ && cache.all) return cache.all;
    auto all = std::make_shared<std::vector<Component*>>();
    auto collect = [&](auto& self, const TypeInfo& t) -> void {
        if (t.id() < byType_.size()) all->insert(all->end(), byType_[t.id()].begin(), byType_[t.id()].end());
        for (const TypeInfo* d : t.derived()) self(self, *d);
    };
    collect(collect, type);
    ensureHierarchyOrder();
    std::sort(all->begin(), all->end(),
              [](Component* a, Component* b) { return a->index_.orderKey < b->index_.orderKey; });
    cache.all = std::move(all);
    cache.epoch = structureEpoch_;
    return cache.all;
}

} // namespace engine
