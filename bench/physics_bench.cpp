// Physics: ray casts down onto a large height field, and one step of 200 boxes moving over it.
#include "engine/engine.h"
#include "physics/physics.h"

#include "sequence.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

using namespace engine;
using bench::Sequence;

namespace {

// 513 samples a side make 512 cells, so over 1000 units they lie about 1.95 apart.
constexpr int Resolution = 513;
constexpr float Width = 1000, Height = 600;

// Rolling hills, 0..1.
std::vector<float> hills() {
    // Row-major, z selecting the row. The two waves add at most 0.35 either way to 0.5, so heights
    // stay within 0.15 to 0.85.
    std::vector<float> h(static_cast<size_t>(Resolution) * Resolution);
    for (int z = 0; z < Resolution; ++z)
        for (int x = 0; x < Resolution; ++x)
            h[static_cast<size_t>(z) * Resolution + static_cast<size_t>(x)] =
                0.5f +
                0.25f * std::sin(static_cast<float>(x) * 0.05f) * std::cos(static_cast<float>(z) * 0.07f) +
                0.1f * std::sin(static_cast<float>(x + z) * 0.013f);
    return h;
}

// Owns the world the rays are cast in. Physics::Raycast is not told which world to search, so a
// Scene has to outlive the casts.
struct Scene {
    std::unique_ptr<World> world = std::make_unique<World>();
    Scene() {
        GameObject* ground = world->createObject("Ground");
        // Kept inactive while size, heights and resolution are filled in, so the collider becomes
        // active only with a complete field.
        ground->setActive(false);
        auto* terrain = ground->addComponent<TerrainCollider>();
        terrain->size = {Width, Height, Width};
        terrain->heights = hills();
        terrain->resolution = Resolution;
        ground->setActive(true);
    }
};

void BM_RaycastsDownOntoHeightField(benchmark::State& state) {
    Scene scene;
    Sequence random;
    std::vector<Vector3> origins(1000);
    // Rays start at 700, above the field's full height of 600, and reach down 1000 to -300, so the
    // length cannot cause a miss.
    for (Vector3& o : origins) o = {random.next() * Width, Height + 100, random.next() * Width};
    RaycastHit hit;
    Physics::Raycast(origins[0], Vector3::down(), 1000, Layers::AllLayers, hit); // builds the world
    int hits = 0;
    for (auto _ : state) {
        for (const Vector3& o : origins)
            hits += Physics::Raycast(o, Vector3::down(), 1000, Layers::AllLayers, hit);
        benchmark::DoNotOptimize(hit);
    }
    // Checked after the loop to keep it out of the timing: 3 iterations must give 3000 hits.
    if (hits != static_cast<int>(state.iterations()) * 1000) state.SkipWithError("a ray missed the terrain");
    state.SetItemsProcessed(state.iterations() * 1000);
    // Rate inverted, so it reads as time per ray: 50 µs for an iteration shows as 50 ns.
    state.counters["per_ray"] = benchmark::Counter(static_cast<double>(state.iterations()) * 1000,
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RaycastsDownOntoHeightField)->Unit(benchmark::kMicrosecond);

void BM_StepOf200BoxesOverHeightField(benchmark::State& state) {
    Scene scene;
    std::vector<Rigidbody*> boxes;
    for (int i = 0; i < 200; ++i) {
        GameObject* o = scene.world->createObject("Box" + std::to_string(i));
        o->addComponent<BoxCollider>();
        boxes.push_back(o->addComponent<Rigidbody>());
    }
    // Stepped directly rather than through the world's frames, so only physics is timed.
    PhysicsWorld& physics = scene.world->service<PhysicsWorld>();
    // Dropped just above the ground with a push, so they tumble and slide over the hills; every
    // drop is the same, so each run measures the same steps.
    auto drop = [&] {
        // Created anew in each drop to restart the numbers; one shared between drops would carry
        // on and vary them.
        Sequence random;
        for (size_t i = 0; i < boxes.size(); ++i) {
            // A grid of 20 columns and 10 rows, 20 apart: box 45 is in column 5, row 2, at x 400,
            // z 340.
            const float x = 300 + static_cast<float>(i % 20) * 20, z = 300 + static_cast<float>(i / 20) * 20;
            RaycastHit ground;
            Physics::Raycast({x, Height + 100, z}, Vector3::down(), 1000, Layers::AllLayers, ground);
            boxes[i]->transform().setPositionAndRotation(
                {x, ground.point.y + 1.5f, z}, Quaternion::Euler(random.next() * 90, random.next() * 90, 0));
            boxes[i]->setVelocity({random.next() * 6 - 3, 0, random.next() * 6 - 3});
            // Clears the spin left from the previous run, which would otherwise carry into the new
            // drop.
            boxes[i]->setAngularVelocity({});
        }
    };
    drop();
    for (int i = 0; i < 25; ++i) physics.fixedStep(0.02f); // in contact before measuring
    int count = 0;
    for (auto _ : state) {
        physics.fixedStep(0.02f);
        // After 250 timed steps, 5 simulated seconds, the boxes are dropped again with the clock
        // stopped. The 25 settling steps are repeated too, so each timed stretch covers steps 26
        // to 275 after a drop.
        if (++count % 250 == 0) {
            state.PauseTiming();
            drop();
            for (int i = 0; i < 25; ++i) physics.fixedStep(0.02f);
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_StepOf200BoxesOverHeightField)->Unit(benchmark::kMicrosecond);

} // namespace
