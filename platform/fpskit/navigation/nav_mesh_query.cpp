// Queries on a built navigation mesh: nearest point, paths, walking along the surface.
#include "fpskit/navigation/detail/nav_mesh_impl.h"

#include <DetourCommon.h>

namespace fpskit {

using engine::Vector3;

namespace {
// These sizes bound stack buffers. A route of more polygons than MaxPathPolys is cut short, and
// findPath then reports the goal as not reached.
constexpr int MaxPathPolys = 512;
constexpr int MaxCorners = 256;
constexpr int MaxVisited = 16;

} // namespace

// Detour reports success even when no polygon lies in the box, leaving `ref` at 0 and `onPoly`
// unwritten, so callers must test the result before reading the point.
dtPolyRef NavMesh::Impl::nearest(const float* point, const float* extents, float* onPoly) const {
    dtPolyRef ref = 0;
    if (dtStatusFailed(query->findNearestPoly(point, extents, &filter, &ref, onPoly))) return 0;
    return ref;
}

bool NavMesh::nearest(Vector3 point, Vector3& onMesh, float reach) const {
    float p[3], out[3];
    toDetour(p, point);
    // Half extents of the search box, measured from the point.
    const float extents[3] = {reach, reach * 2, reach};
    if (!impl_->nearest(p, extents, out)) return false;
    onMesh = fromDetour(out);
    return true;
}

// Snaps both ends to the mesh, finds the chain of polygons between them, then pulls a straight
// line through it to get the corners.
bool NavMesh::findPath(Vector3 from, Vector3 to, std::vector<Vector3>& corners) const {
    corners.clear();
    const Impl& m = *impl_;
    const float extents[3] = {2, 4, 2};
    float a[3], b[3], start[3], end[3];
    toDetour(a, from);
    toDetour(b, to);
    const dtPolyRef startRef = m.nearest(a, extents, start);
    const dtPolyRef endRef = m.nearest(b, extents, end);
    if (!startRef || !endRef) return false;

    dtPolyRef path[MaxPathPolys];
    int count = 0;
    const dtStatus status =
        m.query->findPath(startRef, endRef, start, end, &m.filter, path, &count, MaxPathPolys);
    if (dtStatusFailed(status) || count == 0) return false;
    // Both tests matter: the path may stop at another polygon, or Detour may flag it as partial.
    bool reached = path[count - 1] == endRef && !dtStatusDetail(status, DT_PARTIAL_RESULT);
    // A partial path ends at the point of its last polygon nearest to the goal.
    if (path[count - 1] != endRef) m.query->closestPointOnPoly(path[count - 1], b, end, nullptr);

    float straight[MaxCorners * 3];
    int cornerCount = 0;
    if (dtStatusFailed(m.query->findStraightPath(start, end, path, count, straight, nullptr, nullptr,
                                                 &cornerCount, MaxCorners)))
        return false;
    corners.reserve(MaxCorners); // the most a path has: a buffer kept by its caller grows once
    for (int i = 0; i < cornerCount; ++i) corners.push_back(fromDetour(straight + 3 * i));
    return reached;
}

float NavMesh::pathLength(Vector3 from, Vector3 to) const {
    thread_local std::vector<Vector3> corners; // kept: enemies and the bot ask every frame
    corners.clear();
    // A partial path leaves corners behind but returns false, so it gives -1 and not the length of
    // the part walked.
    if (!findPath(from, to, corners)) return -1;
    float length = 0;
    // Corners (0,0,0), (3,0,0), (3,0,4) give 3 + 4 = 7; a single corner gives 0.
    for (size_t i = 1; i < corners.size(); ++i) length += Vector3::Distance(corners[i - 1], corners[i]);
    return length;
}

Vector3 NavMesh::moveAlongSurface(Vector3 from, Vector3 to) const {
    const Impl& m = *impl_;
    const float extents[3] = {1, 2, 1};
    float a[3], start[3], goal[3], result[3];
    toDetour(a, from);
    const dtPolyRef startRef = m.nearest(a, extents, start);
    if (!startRef) return from;
    toDetour(goal, to);
    dtPolyRef visited[MaxVisited];
    int count = 0;
    // The walk starts from the snapped point, not from `from`, since Detour needs a position on
    // startRef.
    if (dtStatusFailed(m.query->moveAlongSurface(startRef, start, goal, &m.filter, result, visited, &count,
                                                 MaxVisited)) ||
        count == 0)
        return from;
    // Detour slides the point without following the ground's height, so it is read from the last
    // visited polygon. If that fails, the height from the slide stays.
    float height = result[1];
    if (dtStatusSucceed(m.query->getPolyHeight(visited[count - 1], result, &height))) result[1] = height;
    return fromDetour(result);
}

} // namespace fpskit
