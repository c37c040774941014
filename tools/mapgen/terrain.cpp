/*
 * Samples a height function once into a square grid of 16-bit values and answers all height
 * questions from that grid. Structures are therefore placed on the same quantised ground that the
 * exported picture describes, not on the original function.
 */
#include "mapgen/terrain.h"

#include "mapgen/writers/png_writer.h"

#include <algorithm>

namespace mapgen {

Terrain::Terrain(double size, int resolution, double maxHeight,
                 const std::function<double(double, double)>& shape)
    : size_(size), resolution_(resolution), maxHeight_(maxHeight),
      samples_(static_cast<size_t>(resolution) * static_cast<size_t>(resolution)) {
    // Spacing counts gaps, not samples: 201 samples over 200 m lie 1 m apart. The resolution must
    // be at least 2, or there is no gap to divide by.
    const double step = size / (resolution - 1);
    for (int j = 0; j < resolution; ++j)
        for (int i = 0; i < resolution; ++i) {
            const double h =
                std::clamp(shape(origin() + i * step, origin() + j * step) / maxHeight, 0.0, 1.0);
            // Heights are stored as a share of maxHeight; with 20 m one step is about 0.3 mm.
            // Anything outside 0..maxHeight was clamped above, so the value fits 16 bits.
            samples_[static_cast<size_t>(j * resolution + i)] = static_cast<uint16_t>(std::lround(h * 65535));
        }
}

double Terrain::sample(int i, int j) const {
    i = std::clamp(i, 0, resolution_ - 1);
    j = std::clamp(j, 0, resolution_ - 1);
    return samples_[static_cast<size_t>(j * resolution_ + i)] / 65535.0 * maxHeight_;
}

double Terrain::heightAt(V2 p) const {
    const double step = size_ / (resolution_ - 1);
    const double fx = std::clamp((p.x - origin()) / step, 0.0, resolution_ - 1.0);
    const double fz = std::clamp((p.z - origin()) / step, 0.0, resolution_ - 1.0);
    // The cell index stops one short of the last sample, so a point on the far edge uses the last
    // cell with a fraction of 1 and still has a right-hand neighbour.
    const int i = std::min(static_cast<int>(fx), resolution_ - 2),
              j = std::min(static_cast<int>(fz), resolution_ - 2);
    const double tx = fx - i, tz = fz - j;
    const double a = sample(i, j), b = sample(i + 1, j), c = sample(i, j + 1), d = sample(i + 1, j + 1);
    return (a + (b - a) * tx) * (1 - tz) + (c + (d - c) * tx) * tz;
}

// Walks a grid of points over the turned rectangle and folds their heights with `pick`; `start`
// has to lose against any real height.
template <class Pick>
double Terrain::extremeUnder(V2 centre, V2 half, double yaw, double start, Pick pick) const {
    const V2 ax = along(yaw + 90), az = along(yaw);
    double best = start;
    // Every metre across the rectangle, and its edges.
    const int nx = std::max(1, static_cast<int>(std::ceil(half.x * 2))),
              nz = std::max(1, static_cast<int>(std::ceil(half.z * 2)));
    for (int a = 0; a <= nx; ++a)
        for (int b = 0; b <= nz; ++b) {
            // Both edges are hit exactly: a half width of 2.25 gives nx = 5, so six points 0.9 m
            // apart from -2.25 to 2.25.
            const double u = -half.x + 2 * half.x * a / nx, v = -half.z + 2 * half.z * b / nz;
            best = pick(best, heightAt(centre + ax * u + az * v));
        }
    return best;
}

double Terrain::highestUnder(V2 centre, V2 half, double yaw) const {
    return extremeUnder(centre, half, yaw, -1e9, [](double a, double b) { return std::max(a, b); });
}

double Terrain::lowestUnder(V2 centre, V2 half, double yaw) const {
    return extremeUnder(centre, half, yaw, 1e9, [](double a, double b) { return std::min(a, b); });
}

std::string Terrain::heightMapPng() const {
    std::vector<uint16_t> topFirst;
    topFirst.reserve(samples_.size());
    // Pictures store the top row first, while row 0 here has the lowest z, so the rows go out in
    // reverse.
    for (int j = resolution_ - 1; j >= 0; --j)
        for (int i = 0; i < resolution_; ++i)
            topFirst.push_back(samples_[static_cast<size_t>(j * resolution_ + i)]);
    return pngGray16(resolution_, resolution_, topFirst);
}

} // namespace mapgen
