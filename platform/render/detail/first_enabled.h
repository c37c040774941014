#pragma once
// Inside render only: the first enabled component of a class in the current world (active
// objects, hierarchy order) that `accept` takes, or null.

#include "engine/world/world.h"

namespace engine::detail {

template <class T, class Accept> T* firstEnabled(Accept&& accept) {
    World* world = World::current();
    if (!world) return nullptr;
    T* found = nullptr;
    world->forEach<T>([&](T& c) {
        if (!found && c.enabled() && accept(c)) found = &c;
    });
    return found;
}

template <class T> T* firstEnabled() {
    return firstEnabled<T>([](const T&) { return true; });
}

} // namespace engine::detail
