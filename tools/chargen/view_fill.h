#pragma once
// The first-person arms' fill light, made part of their vertices' colours. Held at the eye in
// poses that hardly turn against it, the arms keep one side to a light from above left of the
// eye, so that their form shows where the world's sun does not reach them (in a wall's shadow,
// the sun ahead).

#include "animation/skinning/model_mesh.h"

namespace chargen {

// The arms' mesh, each vertex shaded by how far its normal in the held pose (the pistol's
// idle at its start) turns from the fill light.
animation::ModelMesh filledArmsMesh();

} // namespace chargen
