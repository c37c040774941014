/*
 * Moves each vertex by one matrix, the weighted sum of its joints' palette transforms, and turns
 * its normal by the same matrix.
 */
#include "animation/skinning/skinning.h"

#include <cassert>

namespace animation {

void skin(std::span<const engine::Vector3> positions, std::span<const engine::Vector3> normals,
          std::span<const SkinInfluence> influences, std::span<const Affine> palette,
          std::span<engine::Vector3> outPositions, std::span<engine::Vector3> outNormals) {
    assert(influences.size() == positions.size() && outPositions.size() == positions.size());
    assert(normals.size() == outNormals.size() && (normals.empty() || normals.size() == positions.size()));
    for (size_t i = 0; i < positions.size(); ++i) {
        const SkinInfluence& s = influences[i];
        Affine blend;
        // The sum has to start from zero, not from whatever a default Affine holds.
        blend.m.fill(0);
        for (size_t k = 0; k < 4; ++k) {
            const float w = s.weights[k];
            // An unused slot's joint number is never looked up.
            if (w == 0) continue;
            const Affine& p = palette[s.joints[k]];
            for (size_t e = 0; e < 12; ++e) blend.m[e] += w * p.m[e];
        }
        // Weights 0.75 and 0.25 on joints shifted 0 and 4 along x move the point by 1.
        outPositions[i] = blend.transformPoint(positions[i]);
        if (!normals.empty()) outNormals[i] = blend.transformVector(normals[i]).normalized();
    }
}

} // namespace animation
