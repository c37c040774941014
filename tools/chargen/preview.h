#pragma once
// Pictures of the generator's meshes in their poses, drawn on the processor, to look at what
// it makes without the game (`chargen --preview DIR`).

#include "animation/animation.h"
#include "animation/skinning/model_mesh.h"

#include <string>
#include <vector>

namespace chargen {

struct Picture {
    int width, height;
    std::vector<uint8_t> rgb; // top row first
    std::vector<float> depth;
    explicit Picture(int w, int h, uint8_t grey = 40);
};

// A camera looking from `eye` at `target`, `height` metres of the scene across the picture's
// height (a parallel projection).
struct PreviewCamera {
    engine::Vector3 eye, target;
    float height = 2.2f;
    float fieldOfView = 0; // degrees, vertical: a perspective from the eye instead
};

// Draws `mesh` posed by `palette` (one entry a mesh bone), lit from the upper left, coloured by
// its vertex colours times `texture` (AtlasSize square, top row first; empty: none), placed by `place`.
void drawPreview(Picture& picture, const PreviewCamera& camera, const animation::ModelMesh& mesh,
                 const std::vector<animation::Affine>& palette, const std::vector<uint8_t>& texture,
                 int textureSize, const animation::Affine& place = {});

// The palette of a mesh whose bones name joints of `skeleton`, for a pose's model transforms.
std::vector<animation::Affine> meshPalette(const animation::ModelMesh& mesh,
                                           const animation::Skeleton& skeleton,
                                           const std::vector<animation::Affine>& model);

} // namespace chargen
