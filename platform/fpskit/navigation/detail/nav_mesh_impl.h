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

// Detour's flags and areas for what the kit builds.
constexpr unsigned short NavWalkFlag = 1;
constexpr unsigned char NavGroundArea = 1;

} // namespace fpskit
