#pragma once
// Inside the kit only: the Detour side of a navigation mesh.

#include "fpskit/navigation/navigation.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

namespace fpskit {

struct NavMesh::Impl {
    NavSettings settings;
    dtNavMesh* mesh = nullptr;
    // Queries keep their search state here, so NavMesh's const queries use it one at a time.
    dtNavMeshQuery* query = nullptr;
    dtQueryFilter filter;
    int tiles = 0;
    int polygons = 0;

    Impl();
    ~Impl();
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    // The polygon nearest to `point` within the half extents, and the point on it.
    dtPolyRef nearest(const float* point, const float* extents, float* onPoly) const;
};

// Points to and from Detour's float triples.
inline void toDetour(float* out, engine::Vector3 v) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
}
inline engine::Vector3 fromDetour(const float* p) {
    return {p[0], p[1], p[2]};
}

// Detour's flags and areas for what the kit builds.
constexpr unsigned short NavWalkFlag = 1;
constexpr unsigned char NavGroundArea = 1;

} // namespace fpskit
