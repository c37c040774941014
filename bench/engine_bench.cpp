// Engine core: per-frame dispatch of 10,000 behaviours against a plain loop of virtual calls
// over the same objects (goal: at most 2x), finding all components of a class among 10,000
// objects (goal: proportional to the matches; at most 10 us right after one object is added or
// removed), creating and destroying 10,000 objects, and the heap an empty object with its
// transform costs (goal: at most 512 bytes).

#include "engine/engine.h"

#include "heap_counter.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>
#include <vector>

// Outside an anonymous namespace: there the compiler knows no class derives from it and turns
// the plain loop's virtual call into an inlined increment.
namespace engine_bench {
class Empty : public engine::Behaviour {
    VH_COMPONENT(Empty, engine::Behaviour)
public:
    int calls = 0;
    void update() override { ++calls; } // public here so the plain loop can call it
};
} // namespace engine_bench

namespace {

using engine_bench::Empty;
constexpr int kObjects = 10000;

class Target : public engine::Behaviour {
    VH_COMPONENT(Target, engine::Behaviour)
};
class Filler : public engine::Behaviour {
    VH_COMPONENT(Filler, engine::Behaviour)
};

// 10,000 objects with an Empty each, started, and the behaviours in creation order.
struct Dispatch {
    engine::World world;
    std::vector<Empty*> behaviours;
    Dispatch() {
        behaviours.reserve(kObjects);
        for (int i = 0; i < kObjects; ++i)
            behaviours.push_back(world.createObject("O")->addComponent<Empty>());
        world.runFrame(); // starts them
    }
};

void BM_FrameDispatch(benchmark::State& state) {
    Dispatch d;
    for (auto _ : state) d.world.runFrame();
    benchmark::DoNotOptimize(d.behaviours[0]->calls);
    state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_FrameDispatch);

// The baseline must stay a virtual call: GCC would otherwise guess the target and inline it.
#if defined(__GNUC__) && !defined(__clang__)
__attribute__((optimize("no-devirtualize", "no-devirtualize-speculatively")))
#endif
void BM_PlainVirtualLoop(benchmark::State& state) {
    Dispatch d;
    for (auto _ : state) {
        for (Empty* b : d.behaviours) b->update();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_PlainVirtualLoop);

// 10,000 objects, of which range(0) carry a Target (spread through the hierarchy), the rest a
// Filler; some parents and children among them.
struct Population {
    engine::World world;
    std::vector<engine::GameObject*> roots;
    explicit Population(int matches) {
        const int every = kObjects / matches;
        for (int i = 0; i < kObjects; ++i) {
            engine::GameObject* parent = (i % 10 != 0 && !roots.empty()) ? roots.back() : nullptr;
            engine::GameObject* o = world.createObject("O", parent);
            if (!parent) roots.push_back(o);
            if (i % every == 0)
                o->addComponent<Target>();
            else
                o->addComponent<Filler>();
        }
    }
};

void BM_FindAll(benchmark::State& state) {
    Population p(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(p.world.findAll<Target>());
    state.counters["matches"] = static_cast<double>(p.world.findAll<Target>().size());
}
BENCHMARK(BM_FindAll)->Arg(10)->Arg(100)->Arg(1000);

// The same after every move of an object to another parent: the cached lists are sorted again
// (the order itself is kept, never walked).
void BM_FindAllAfterAChange(benchmark::State& state) {
    Population p(static_cast<int>(state.range(0)));
    engine::GameObject* moved = p.roots[1]->children().front();
    for (auto _ : state) {
        moved->setParent(moved->parent() == p.roots[1] ? p.roots[2] : p.roots[1]);
        benchmark::DoNotOptimize(p.world.findAll<Target>());
    }
}
BENCHMARK(BM_FindAllAfterAChange)->Arg(10)->Arg(1000);

// A query right after one object with a match is added, and right after it is removed, as the
// shooter kit does every frame (goal: at most 10 us at 10,000 objects). The new object goes
// under a parent in the middle of the hierarchy; each iteration is one query of each kind, so
// the time per query is half the time shown.
void BM_FindAllAfterAddingOrRemovingOne(benchmark::State& state) {
    Population p(static_cast<int>(state.range(0)));
    engine::GameObject* parent = p.roots[p.roots.size() / 2];
    for (auto _ : state) {
        engine::GameObject* o = p.world.createObject("Shot", parent);
        o->addComponent<Target>();
        benchmark::DoNotOptimize(p.world.findAll<Target>());
        p.world.destroyImmediate(o);
        benchmark::DoNotOptimize(p.world.findAll<Target>());
    }
    state.SetItemsProcessed(state.iterations() * 2); // queries
}
BENCHMARK(BM_FindAllAfterAddingOrRemovingOne)->Arg(10)->Arg(1000);

void BM_CreateDestroy(benchmark::State& state) {
    engine::World world;
    std::vector<engine::GameObject*> objects(kObjects);
    const bool withBehaviour = state.range(0) != 0;
    for (auto _ : state) {
        for (auto& o : objects) {
            o = world.createObject("Bullet");
            if (withBehaviour) o->addComponent<Empty>();
        }
        for (auto* o : objects) world.destroy(o);
        world.runFrame(); // the destroys happen, and the memory goes, at the end of the frame
    }
    state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_CreateDestroy)->ArgName("behaviour")->Arg(0)->Arg(1);

// Heap per empty object (its transform included), including its share of the world's lists.
void BM_EmptyObjectMemory(benchmark::State& state) {
    double bytesPerObject = 0, blocksPerObject = 0;
    for (auto _ : state) {
        engine::World world;
        world.createObject("Warm-up"); // the world's first lists
        const long long bytes = heap::liveBytes(), blocks = heap::liveBlocks();
        for (int i = 0; i < kObjects; ++i) world.createObject("Object");
        bytesPerObject = static_cast<double>(heap::liveBytes() - bytes) / kObjects;
        blocksPerObject = static_cast<double>(heap::liveBlocks() - blocks) / kObjects;
    }
    state.counters["bytes/object"] = bytesPerObject;
    state.counters["blocks/object"] = blocksPerObject;
    // The allocator keeps 8 bytes of its own beside each block.
    state.counters["with_malloc_header"] = bytesPerObject + 8 * blocksPerObject;
}
BENCHMARK(BM_EmptyObjectMemory)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
