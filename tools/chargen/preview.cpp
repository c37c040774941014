/*
 * Draws skinned triangle meshes into a picture in memory, on the processor. A palette built from a
 * skeleton's model transforms moves the vertices, which are then projected to pixels, and each
 * triangle facing the camera is filled with lit, interpolated colour. The depth stays in the
 * Picture between calls, so meshes drawn into one Picture with the same camera hide each other
 * whichever comes first.
 */
#include "chargen/preview.h"

#include <algorithm>
#include <cmath>

namespace chargen {

using engine::Vector3;

Picture::Picture(int w, int h, uint8_t grey)
    : width(w), height(h), rgb(static_cast<size_t>(w * h * 3), grey),
      depth(static_cast<size_t>(w * h), 1e9f) {}

// Joints are matched by name, so a mesh fits any skeleton that has them. The palette keeps the
// order of mesh.bones, because influences refer to bones by index; a bone without a joint still
// takes an entry, or the later ones would shift. `model` must come from the same skeleton, since j
// indexes it.
std::vector<animation::Affine> meshPalette(const animation::ModelMesh& mesh,
                                           const animation::Skeleton& skeleton,
                                           const std::vector<animation::Affine>& model) {
    std::vector<animation::Affine> palette;
    for (const animation::MeshBone& b : mesh.bones) {
        const int j = skeleton.find(b.joint);
        palette.push_back(j >= 0 ? model[static_cast<size_t>(j)] * b.inverseBind : animation::Affine{});
    }
    return palette;
}

void drawPreview(Picture& picture, const PreviewCamera& camera, const animation::ModelMesh& mesh,
                 const std::vector<animation::Affine>& palette, const std::vector<uint8_t>& texture,
                 int textureSize, const animation::Affine& place) {
    std::vector<Vector3> positions(mesh.vertexCount()), normals(mesh.vertexCount());
    animation::skin(mesh.positions, mesh.normals, mesh.influences, palette, positions, normals);
    const Vector3 forward = (camera.target - camera.eye).normalized();
    // Looking along +z gives right = +x. The view must not be vertical, as the cross product would
    // then be zero.
    const Vector3 right = Vector3::Cross(Vector3{0, 1, 0}, forward).normalized();
    const Vector3 up = Vector3::Cross(forward, right);
    const float scale = static_cast<float>(picture.height) / camera.height;
    const Vector3 toLight = Vector3{-0.45f, 0.75f, 0.5f}.normalized();
    struct Projected {
        float x, y, z;
    };
    std::vector<Projected> screen(positions.size());
    // Half the picture's height over the tangent of half the angle, hence 360 and not 180: 180
    // rows at 60 degrees give 90 / 0.577 = 156 pixels. Zero marks the parallel projection in the
    // tests below.
    const float focal = camera.fieldOfView > 0 ? static_cast<float>(picture.height) / 2 /
                                                     std::tan(camera.fieldOfView * 3.14159265f / 360)
                                               : 0;
    for (size_t i = 0; i < positions.size(); ++i) {
        // The parallel camera measures from the target, which lands in the middle of the picture;
        // z can be negative there, so the near test applies to the perspective alone.
        const Vector3 p = place.transformPoint(positions[i]) - (focal > 0 ? camera.eye : camera.target);
        normals[i] = place.transformVector(normals[i]);
        const float z = Vector3::Dot(p, forward);
        const float s = focal > 0 ? focal / std::max(z, 1e-3f) : scale;
        screen[i] = {static_cast<float>(picture.width) / 2 + Vector3::Dot(p, right) * s,
                     static_cast<float>(picture.height) / 2 - Vector3::Dot(p, up) * s, z};
    }
    for (size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
        const uint32_t ia = mesh.triangles[t], ib = mesh.triangles[t + 1], ic = mesh.triangles[t + 2];
        const Projected a = screen[ia], b = screen[ib], c = screen[ic];
        if (focal > 0 && std::min({a.z, b.z, c.z}) < 0.08f) continue; // before the near plane
        const float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
        // Relies on triangles wound so that this cross product points outward, as
        // MeshBuilder::triangle turns them. In perspective the line from the eye to the corner
        // decides, since away from the axis it differs from `forward`.
        const Vector3 facing = Vector3::Cross(positions[ib] - positions[ia], positions[ic] - positions[ia]);
        const Vector3 view = focal > 0 ? place.transformPoint(positions[ia]) - camera.eye : forward;
        if (Vector3::Dot(place.transformVector(facing), view) >= 0 || area == 0) continue; // facing away
        const int x0 = std::max(0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))));
        const int x1 = std::min(picture.width - 1, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))));
        const int y0 = std::max(0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
        const int y1 = std::min(picture.height - 1, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))));
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
                // Each weight is the share of the area opposite its corner. With a (0,0), b (4,0),
                // c (0,4) the area is 16, and pixel (1,1), sampled at its centre, gets 0.25, 0.375
                // and 0.375. Dividing by the signed area keeps the weights positive inside for
                // either winding on the screen.
                const float w0 = ((b.x - px) * (c.y - py) - (b.y - py) * (c.x - px)) / area;
                const float w1 = ((c.x - px) * (a.y - py) - (c.y - py) * (a.x - px)) / area;
                const float w2 = 1 - w0 - w1;
                if (w0 < 0 || w1 < 0 || w2 < 0) continue;
                const float z = w0 * a.z + w1 * b.z + w2 * c.z;
                float& d = picture.depth[static_cast<size_t>(y * picture.width + x)];
                if (z >= d) continue;
                d = z;
                const Vector3 n = (normals[ia] * w0 + normals[ib] * w1 + normals[ic] * w2).normalized();
                // Runs from 0.35 in shadow to 1.1 in full light, so the colour can pass 255 and is
                // clamped before the cast.
                const float lit = 0.35f + 0.75f * std::max(0.0f, Vector3::Dot(n, toLight));
                float r = mesh.colors[ia].r * w0 + mesh.colors[ib].r * w1 + mesh.colors[ic].r * w2;
                float g = mesh.colors[ia].g * w0 + mesh.colors[ib].g * w1 + mesh.colors[ic].g * w2;
                float bl = mesh.colors[ia].b * w0 + mesh.colors[ib].b * w1 + mesh.colors[ic].b * w2;
                if (!texture.empty()) {
                    const float u = mesh.uvs[ia].x * w0 + mesh.uvs[ib].x * w1 + mesh.uvs[ic].x * w2;
                    const float v = mesh.uvs[ia].y * w0 + mesh.uvs[ib].y * w1 + mesh.uvs[ic].y * w2;
                    const int tx =
                        std::clamp(static_cast<int>(u * static_cast<float>(textureSize)), 0, textureSize - 1);
                    // v runs up but rows run down: v = 1 is row 0, and v = 0 gives textureSize,
                    // clamped to the last row.
                    const int ty = std::clamp(static_cast<int>((1 - v) * static_cast<float>(textureSize)), 0,
                                              textureSize - 1);
                    const size_t at = static_cast<size_t>((ty * textureSize + tx) * 3);
                    r *= static_cast<float>(texture[at]) / 255;
                    g *= static_cast<float>(texture[at + 1]) / 255;
                    bl *= static_cast<float>(texture[at + 2]) / 255;
                }
                uint8_t* out = &picture.rgb[static_cast<size_t>((y * picture.width + x) * 3)];
                out[0] = static_cast<uint8_t>(std::clamp(r * lit * 255, 0.0f, 255.0f));
                out[1] = static_cast<uint8_t>(std::clamp(g * lit * 255, 0.0f, 255.0f));
                out[2] = static_cast<uint8_t>(std::clamp(bl * lit * 255, 0.0f, 255.0f));
            }
    }
}

} // namespace chargen
