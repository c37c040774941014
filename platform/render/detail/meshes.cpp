/*
 * Builds vertex and index lists for simple solids and for terrain sampled from a grid of heights.
 * A builder starts from an empty mesh, appends vertices and then joins them by index, so the order
 * of the pushes fixes the index arithmetic that follows. Round shapes are a profile swept about
 * the y axis, with flat caps added where a hard edge is wanted. Triangles are handed over with an
 * outward direction. No state outlives a call, so meshes can be built in any order.
 */
#include "render/detail/meshes.h"

#include <algorithm>
#include <cmath>

namespace engine::detail {

namespace {
constexpr float pi = 3.14159265358979f;

// The returned index is the vertex's place in the whole mesh, so shapes can be appended one after
// another.
uint32_t add(MeshData& mesh, Vector3 position, Vector3 normal, Vector2 uv) {
    mesh.vertices.push_back({position, normal, uv, Color::white(), {}, {1, 0, 0, 0}});
    return static_cast<uint32_t>(mesh.vertices.size() - 1);
}

// u and v are half edges: a face of side 1 takes vectors of length 0.5. The four corners are the
// quad's own, so neighbouring faces share no normals and edges stay hard.
void quad(MeshData& mesh, Vector3 centre, Vector3 u, Vector3 v, Vector3 normal) {
    const uint32_t a = add(mesh, centre - u - v, normal, {0, 0});
    const uint32_t b = add(mesh, centre + u - v, normal, {1, 0});
    const uint32_t c = add(mesh, centre + u + v, normal, {1, 1});
    const uint32_t d = add(mesh, centre - u + v, normal, {0, 1});
    mesh.triangle(a, b, c, normal);
    mesh.triangle(a, c, d, normal);
}

MeshData cube() {
    MeshData mesh;
    const Vector3 x{0.5f, 0, 0}, y{0, 0.5f, 0}, z{0, 0, 0.5f};
    quad(mesh, x, z * -1, y, {1, 0, 0});
    quad(mesh, x * -1, z, y, {-1, 0, 0});
    quad(mesh, y, x, z * -1, {0, 1, 0});
    quad(mesh, y * -1, x, z, {0, -1, 0});
    quad(mesh, z, x, y, {0, 0, 1});
    quad(mesh, z * -1, x * -1, y, {0, 0, -1});
    return mesh;
}

// A grid rather than one quad: plain surfaces are lit and fogged per vertex, and a plane scaled
// to a wide plain would otherwise take its far corners' fog everywhere.
MeshData plane() {
    constexpr int cells = 16;
    MeshData mesh;
    // 16 cells need 17 lines of vertices each way: 289 vertices for 512 triangles.
    mesh.vertices.reserve((cells + 1) * (cells + 1));
    for (int j = 0; j <= cells; ++j)
        for (int i = 0; i <= cells; ++i) {
            const float u = static_cast<float>(i) / cells, v = static_cast<float>(j) / cells;
            add(mesh, {u * 10 - 5, 0, v * 10 - 5}, {0, 1, 0}, {u, v});
        }
    for (int j = 0; j < cells; ++j)
        for (int i = 0; i < cells; ++i) {
            // Matches the push order above, x fastest, and counts on the mesh having started
            // empty: at(2, 1) is 1 * 17 + 2 = 19.
            const auto at = [](int x, int z) { return static_cast<uint32_t>(z * (cells + 1) + x); };
            mesh.triangle(at(i, j), at(i + 1, j), at(i + 1, j + 1), {0, 1, 0});
            mesh.triangle(at(i, j), at(i + 1, j + 1), at(i, j + 1), {0, 1, 0});
        }
    return mesh;
}

// A surface of revolution about y: profile points (radius, height) from bottom to top, with
// their normals in the (radius, height) plane.
struct ProfilePoint {
    float radius, height, normalRadius, normalHeight;
};

// Needs at least two profile points and one segment, as both counts are divided by. The column at
// s == segments repeats the first one's positions with u = 1 instead of 0; without it the last
// segment would run the texture backwards.
void lathe(MeshData& mesh, const std::vector<ProfilePoint>& profile, int segments) {
    const uint32_t first = static_cast<uint32_t>(mesh.vertices.size());
    for (size_t i = 0; i < profile.size(); ++i)
        for (int s = 0; s <= segments; ++s) {
            const float angle = 2 * pi * static_cast<float>(s) / static_cast<float>(segments);
            const float c = std::cos(angle), sn = std::sin(angle);
            const ProfilePoint& p = profile[i];
            add(mesh, {p.radius * c, p.height, p.radius * sn},
                Vector3{p.normalRadius * c, p.normalHeight, p.normalRadius * sn},
                {static_cast<float>(s) / static_cast<float>(segments),
                 static_cast<float>(i) / static_cast<float>(profile.size() - 1)});
        }
    const uint32_t ring = static_cast<uint32_t>(segments + 1);
    for (uint32_t i = 0; i + 1 < profile.size(); ++i)
        for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
            // a and b lie on the lower ring, c and d above them. With 24 segments a ring has 25
            // vertices, so from first = 0, i = 1 and s = 2 give 27, 28, 52 and 53.
            const uint32_t a = first + i * ring + s, b = a + 1, c = a + ring, d = c + 1;
            // Outward: the average of the corner normals (degenerate rings at poles are skipped).
            const Vector3 outward = mesh.vertices[a].normal + mesh.vertices[b].normal +
                                    mesh.vertices[c].normal + mesh.vertices[d].normal;
            // When a and b share a position, a, b, d has no area, but a, d, c still fills the gap;
            // when c and d do, it is the other way round.
            if (mesh.vertices[a].position != mesh.vertices[b].position) mesh.triangle(a, b, d, outward);
            if (mesh.vertices[c].position != mesh.vertices[d].position) mesh.triangle(a, d, c, outward);
        }
}

// Half a sphere of the given radius as profile points, from its pole to the equator or back.
std::vector<ProfilePoint> hemisphere(float radius, float centreHeight, bool upper, int steps) {
    std::vector<ProfilePoint> points;
    for (int i = 0; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        // Both halves run upwards in height, so a lower one followed by an upper one is already a
        // valid profile.
        const float angle = upper ? t * pi / 2 : -pi / 2 + t * pi / 2; // from equator up, or from pole up
        // The normal is the same direction without radius or centre: radius 0.5, centre 0.5 and 30
        // degrees give the point (0.433, 0.75) and the normal (0.866, 0.5).
        points.push_back({radius * std::cos(angle), centreHeight + radius * std::sin(angle), std::cos(angle),
                          std::sin(angle)});
    }
    return points;
}

void disc(MeshData& mesh, float height, float radius, int segments, bool up) {
    const Vector3 normal{0, up ? 1.0f : -1.0f, 0};
    const uint32_t centre = add(mesh, {0, height, 0}, normal, {0.5f, 0.5f});
    for (int s = 0; s <= segments; ++s) {
        const float angle = 2 * pi * static_cast<float>(s) / static_cast<float>(segments);
        add(mesh, {radius * std::cos(angle), height, radius * std::sin(angle)}, normal,
            {0.5f + 0.5f * std::cos(angle), 0.5f + 0.5f * std::sin(angle)});
    }
    // The rim starts right after the centre and holds segments + 1 vertices, so centre + 2 + s
    // stays in range on the last triangle.
    for (int s = 0; s < segments; ++s)
        mesh.triangle(centre, centre + 1 + static_cast<uint32_t>(s), centre + 2 + static_cast<uint32_t>(s),
                      normal);
}

// `coarse`: half the rings and segments, for a mesh seen small.
MeshData sphere(bool coarse) {
    MeshData mesh;
    const int steps = coarse ? 4 : 8, segments = coarse ? 12 : 24;
    std::vector<ProfilePoint> profile = hemisphere(0.5f, 0, false, steps);
    const std::vector<ProfilePoint> top = hemisphere(0.5f, 0, true, steps);
    // Both halves contain the equator; the upper one's copy is skipped, leaving 17 rings at full
    // detail.
    profile.insert(profile.end(), top.begin() + 1, top.end());
    lathe(mesh, profile, segments);
    return mesh;
}

MeshData capsule(bool coarse) {
    MeshData mesh;
    const int steps = coarse ? 3 : 6, segments = coarse ? 12 : 24;
    std::vector<ProfilePoint> profile = hemisphere(0.5f, -0.5f, false, steps);
    const std::vector<ProfilePoint> top = hemisphere(0.5f, 0.5f, true, steps);
    // Here both equators stay: they sit at -0.5 and 0.5, and the strip lathe puts between them is
    // the straight side.
    profile.insert(profile.end(), top.begin(), top.end());
    lathe(mesh, profile, segments);
    return mesh;
}

MeshData cylinder(bool coarse) {
    MeshData mesh;
    const int segments = coarse ? 12 : 24;
    lathe(mesh, {{0.5f, -1, 1, 0}, {0.5f, 1, 1, 0}}, segments);
    // The caps bring their own rim vertices, because the side's normals there point outwards, not
    // up or down.
    disc(mesh, 1, 0.5f, segments, true);
    disc(mesh, -1, 0.5f, segments, false);
    return mesh;
}
} // namespace

MeshData primitiveMesh(PrimitiveMesh mesh, bool coarse) {
    switch (mesh) {
    case PrimitiveMesh::Cube:
        return cube();
    case PrimitiveMesh::Sphere:
        return sphere(coarse);
    case PrimitiveMesh::Capsule:
        return capsule(coarse);
    case PrimitiveMesh::Cylinder:
        return cylinder(coarse);
    case PrimitiveMesh::Plane:
        return plane();
    }
    // Reached only by a value outside the cases above.
    return cube();
}

MeshData terrainMesh(const std::vector<float>& heights, int columns, int rows, Vector3 size, Color low,
                     Color high, Vector2 textureScale, int maxSide) {
    MeshData mesh;
    // Too small a grid or too few heights gives an empty mesh; surplus heights are ignored. The
    // product is taken in size_t so that large grids don't overflow int.
    if (columns < 2 || rows < 2 || heights.size() < static_cast<size_t>(columns) * static_cast<size_t>(rows))
        return mesh;
    // Rounds (longest side - 1) / (maxSide - 1) up, so maxSide must be at least 2. For 513 samples
    // and 160, 671 / 159 gives 4, which draws 129 samples.
    const int step = std::max(1, (std::max(columns, rows) + maxSide - 2) / (maxSide - 1));
    auto height = [&](int i, int j) {
        // The slope reads below reach a step past the border; clamping gives them the edge sample.
        i = std::clamp(i, 0, columns - 1);
        j = std::clamp(j, 0, rows - 1);
        return heights[static_cast<size_t>(j) * static_cast<size_t>(columns) + static_cast<size_t>(i)];
    };
    const float dx = size.x / static_cast<float>(columns - 1), dz = size.z / static_cast<float>(rows - 1);
    std::vector<int> is, js;
    for (int i = 0; i < columns; i += step) is.push_back(i);
    // The last sample is kept even when the step misses it, or the terrain would stop short of its
    // size: 10 columns at step 4 give 0, 4, 8, 9.
    if (is.back() != columns - 1) is.push_back(columns - 1);
    for (int j = 0; j < rows; j += step) js.push_back(j);
    if (js.back() != rows - 1) js.push_back(rows - 1);
    mesh.vertices.reserve(is.size() * js.size());
    for (int j : js)
        for (int i : is) {
            const float h = height(i, j);
            // Central differences over the drawn spacing give the slope.
            const float sx =
                (height(i + step, j) - height(i - step, j)) * size.y / (2 * dx * static_cast<float>(step));
            const float sz =
                (height(i, j + step) - height(i, j - step)) * size.y / (2 * dz * static_cast<float>(step));
            // A surface y = f(x, z) has the normal (-df/dx, 1, -df/dz) before scaling to unit
            // length.
            const Vector3 normal = Vector3{-sx, 1, -sz}.normalized();
            // Taken from the sample's place in the full grid, so the texture stays put whatever
            // the step.
            const Vector2 uv{static_cast<float>(i) / static_cast<float>(columns - 1) * textureScale.x,
                             static_cast<float>(j) / static_cast<float>(rows - 1) * textureScale.y};
            mesh.vertices.push_back({{static_cast<float>(i) * dx, h * size.y, static_cast<float>(j) * dz},
                                     normal,
                                     uv,
                                     Color::Lerp(low, high, h),
                                     {},
                                     {1, 0, 0, 0}});
        }
    // Rows are as long as the drawn samples, not columns, once samples are skipped.
    const uint32_t across = static_cast<uint32_t>(is.size());
    mesh.indices.reserve((is.size() - 1) * (js.size() - 1) * 6);
    for (uint32_t j = 0; j + 1 < js.size(); ++j)
        for (uint32_t i = 0; i + 1 < across; ++i) {
            const uint32_t a = j * across + i, b = a + 1, c = a + across, d = c + 1;
            mesh.triangle(a, b, d, {0, 1, 0});
            mesh.triangle(a, d, c, {0, 1, 0});
        }
    return mesh;
}

} // namespace engine::detail
