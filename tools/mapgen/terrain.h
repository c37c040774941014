#pragma once
// The ground of a map: a square height grid centred on the world origin, as the scene's
// TerrainCollider reads it from a 16-bit grey PNG (sample (i, j) at x = origin + i · spacing,
// z = origin + j · spacing; the picture's bottom row is j = 0).

#include "mapgen/geometry.h"

#include <functional>
#include <string>
#include <vector>

namespace mapgen {

class Terrain {
public:
    // `shape` gives the height in metres (0..maxHeight) at a world point.
    Terrain(double size, int resolution, double maxHeight,
            const std::function<double(double x, double z)>& shape);

    double size() const { return size_; }
    int resolution() const { return resolution_; }
    double maxHeight() const { return maxHeight_; }
    double origin() const { return -size_ / 2; }

    // The ground's height at a world point, from the stored (quantised) samples, between them
    // bilinearly; points outside take the nearest edge.
    double heightAt(V2 p) const;
    // The highest and lowest ground under a rectangle (corners and the samples inside).
    double highestUnder(V2 centre, V2 half, double yaw) const;
    double lowestUnder(V2 centre, V2 half, double yaw) const;

    // The grid as the collider reads it: a 16-bit grey PNG file's bytes.
    std::string heightMapPng() const;

private:
    double sample(int i, int j) const;
    template <class Pick> double extremeUnder(V2 centre, V2 half, double yaw, double start, Pick pick) const;

    double size_;
    int resolution_;
    double maxHeight_;
    std::vector<uint16_t> samples_; // row j along x, row 0 first
};

} // namespace mapgen
