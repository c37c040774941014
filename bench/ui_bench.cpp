// Texture painting: the terrain picture repaints a 40 x 20 texture pixel by pixel and uploads it.

#include "render/texture.h"

#include <benchmark/benchmark.h>

namespace {

void BM_SetEveryPixelAndApply40x20(benchmark::State& state) {
    engine::Texture2D texture(40, 20);
    const engine::Color bands[] = {{0.9294f, 0.1176f, 0.1412f, 1}, {0.949f, 0.4353f, 0.0549f, 1},
                                   {0.7216f, 0.702f, 0, 1},        {0.4039f, 0.6471f, 0.1804f, 1},
                                   {0.1294f, 0.2078f, 0.1725f, 1}, {0, 0, 0.7412f, 1}};
    // Advances by one per iteration, so every pixel takes a different colour from the pass before:
    // pixel (39, 19) uses band 58 % 6 = 4 first, then 59 % 6 = 5. Without it, each later pass
    // would rewrite identical colours.
    int shift = 0;
    for (auto _ : state) {
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 40; ++x) texture.SetPixel(x, y, bands[(x + y + shift) % 6]);
        texture.Apply();
        benchmark::ClobberMemory();
        ++shift;
    }
    benchmark::DoNotOptimize(texture.GetPixels32().data());
    // 800 is 40 x 20, so the reported item rate is pixels per second; change it together with the
    // texture size and loop bounds.
    state.SetItemsProcessed(state.iterations() * 800);
}
BENCHMARK(BM_SetEveryPixelAndApply40x20);

} // namespace
