/*
 * Forwards each call to the generator of whichever world is current at that moment, so a change of
 * world also changes the sequence being drawn from.
 */
#include "engine/world/random.h"

#include "engine/core/log.h"
#include "engine/world/world.h"

namespace engine {

namespace {
RandomGenerator* generator() {
    World* world = World::current();
    if (!world) Log::error("random numbers need a world");
    return world ? &world->random() : nullptr;
}
} // namespace

void Random::seed(uint64_t seed) {
    if (RandomGenerator* g = generator()) g->seed(seed);
}
int Random::Range(int min, int max) {
    RandomGenerator* g = generator();
    // Without a world the bounds are not compared: Range(5, 2) answers 5.
    return g ? g->range(min, max) : min;
}
float Random::Range(float min, float max) {
    RandomGenerator* g = generator();
    return g ? g->range(min, max) : min;
}
float Random::value() {
    RandomGenerator* g = generator();
    return g ? g->value() : 0.0f;
}

} // namespace engine
