#pragma once
// Skinning on the processor: each vertex moved by the weighted blend of up to four joints'
// palette transforms, the sum the drawing's vertex shader makes on the graphics card. Tests
// check the card's pictures and the generator's meshes against it.

#include "animation/affine.h"

#include <array>
#include <cstdint>
#include <span>

namespace animation {

// The joints that move a vertex and their shares, which add up to 1 (unused ones weigh 0).
struct SkinInfluence {
    std::array<uint8_t, 4> joints{};
    std::array<float, 4> weights{1, 0, 0, 0};
};

// out[i] = (Σ weights × palette[joint]) applied to positions[i]; normals turn by the same blend
// and are made unit again. `normals` and `outNormals` may be empty.
void skin(std::span<const engine::Vector3> positions, std::span<const engine::Vector3> normals,
          std::span<const SkinInfluence> influences, std::span<const Affine> palette,
          std::span<engine::Vector3> outPositions, std::span<engine::Vector3> outNormals);

} // namespace animation
