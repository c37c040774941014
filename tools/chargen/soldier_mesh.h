#pragma once
// The soldier's body as one skinned mesh on the soldier's skeleton, dressed by a uniform's
// picture (atlas.h): head and face, helmet, jacket and trousers, plate carrier with pouches, a
// pack on the back, gloves and boots. And the first-person arms: sleeves and gloves on the
// arms rig, with fingers, since they are seen close.

#include "animation/skinning/model_mesh.h"

namespace chargen {

// `far`: the version for a soldier seen small (about a quarter of the triangles).
animation::ModelMesh soldierMesh(bool far = false);
animation::ModelMesh armsMesh();

} // namespace chargen
