#pragma once
// Inside render only: the primitive meshes and terrain grids as plain vertex lists.
// Every triangle's corners run so that cross(b − a, c − a) points out of the surface.

#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "render/assets/mesh.h"

#include <cstdint>
#include <vector>

namespace engine::detail {

// `coarse`: the round meshes with half their rings and segments, for one seen only a few pixels
// across (the same outline to within a pixel, a quarter of the triangles).
MeshData primitiveMesh(PrimitiveMesh mesh, bool coarse = false);

// A grid of columns × rows samples (0..1, row by row) spanning size.x by size.z, heights scaled
// by size.y, coloured from low to high by height. Grids with more than maxSide samples a side
// are drawn from every n-th sample (a software renderer pays for every triangle).
MeshData terrainMesh(const std::vector<float>& heights, int columns, int rows, Vector3 size, Color low,
                     Color high, Vector2 textureScale, int maxSide = 160);

} // namespace engine::detail
