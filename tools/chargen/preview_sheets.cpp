/*
 * Poses the generated meshes, draws them in small cells and gathers the cells into sheets, stored
 * as PNG data under their file names. Each cell is its own Picture with a fresh depth buffer; the
 * body or arms and the gun of one frame are drawn into the same cell, so that they hide each
 * other, and its pixels are then copied into place. A named clip yields its sheet alone; otherwise
 * the rest pose, the guns, the soldier's clips and the first-person clips are all drawn.
 */
#include "chargen/preview_sheets.h"

#include "chargen/atlas.h"
#include "chargen/clips/arms_clips.h"
#include "chargen/clips/soldier_clips.h"
#include "chargen/gun_meshes.h"
#include "chargen/preview.h"
#include "chargen/rigs.h"
#include "chargen/soldier_mesh.h"
#include "chargen/uniforms.h"
#include "chargen/view_fill.h"
#include "mapgen/writers/png_writer.h"

namespace chargen {

namespace {
// A row of views of one pose: front, three-quarter, side, back.
void views(Picture& sheet, int column, const animation::ModelMesh& mesh,
           const std::vector<animation::Affine>& palette, const std::vector<uint8_t>& texture) {
    const engine::Vector3 target{0, 0.95f, 0};
    const engine::Vector3 eyes[] = {{0, 1, 5}, {3.5f, 1.4f, 3.5f}, {5, 1, 0}, {0, 1, -5}};
    for (int v = 0; v < 4; ++v) {
        Picture one(256, 256);
        // The last cell is a close-up of the head, half a metre high. Adding eyes[1] to the raised
        // target keeps the direction of the second view.
        if (v == 3)
            drawPreview(one, {engine::Vector3{0, 1.65f, 0} + eyes[1], {0, 1.65f, 0}, 0.5f}, mesh, palette,
                        texture, AtlasSize);
        else
            drawPreview(one, {target + eyes[v], target, 2.1f}, mesh, palette, texture, AtlasSize);
        // `column` counts down the sheet and v across it. In a sheet 1024 wide, the first pixel of
        // column 1, v 2 goes to row 256, x 512, which is byte (256 * 1024 + 512) * 3 = 787968.
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x)
                for (int c = 0; c < 3; ++c)
                    sheet.rgb[static_cast<size_t>(((y + column * 256) * sheet.width + x + v * 256) * 3 + c)] =
                        one.rgb[static_cast<size_t>((y * 256 + x) * 3 + c)];
    }
}

// Every clip of the soldier at six times through it, from the front-right, a row a clip.
void clipSheet(Files& files, const std::vector<uint8_t>& uniform, const std::string& only) {
    const animation::Skeleton skeleton = soldierSkeleton();
    const animation::ModelMesh body = soldierMesh(), rifle = gunMesh(2);
    std::vector<animation::Clip> clips = soldierClips();
    if (!only.empty()) std::erase_if(clips, [&](const animation::Clip& c) { return c.name != only; });
    const int size = only.empty() ? 200 : 400, frames = only.empty() ? 6 : 8;
    Picture sheet(size * frames, size * static_cast<int>(clips.size()));
    for (size_t c = 0; c < clips.size(); ++c)
        for (int f = 0; f < frames; ++f) {
            const animation::Clip& clip = clips[c];
            // Each frame starts again from the rest pose, so nothing carries over from the frame
            // before.
            animation::Pose pose = skeleton.restPose();
            // A looping clip divides by the number of frames, so that the last does not repeat the
            // first; any other divides by one less, to show its end. For 1.2 s and 6 frames, a
            // loop is sampled at 0, 0.2 ... 1.0 and the rest at 0, 0.24 ... 1.2.
            clip.sample(
                clip.length * static_cast<float>(f) / static_cast<float>(frames - (clip.loop ? 0 : 1)), pose);
            std::vector<animation::Affine> model;
            skeleton.modelSpace(pose, model);
            Picture one(size, size);
            const engine::Vector3 target{0, 0.9f, 0};
            const PreviewCamera camera{target + engine::Vector3{3.2f, 1.2f, 3.2f}, target, 2.3f};
            drawPreview(one, camera, body, meshPalette(body, skeleton, model), uniform, AtlasSize);
            // The gun follows the hand because its bones are looked up by name in the same
            // skeleton and pose as the body. It has no texture, so its vertex colours show alone
            // and the size 0 is not read.
            drawPreview(one, camera, rifle, meshPalette(rifle, skeleton, model), {}, 0);
            for (int y = 0; y < size; ++y)
                for (int x = 0; x < size; ++x)
                    for (int ch = 0; ch < 3; ++ch)
                        sheet.rgb[static_cast<size_t>(
                            ((y + static_cast<int>(c) * size) * sheet.width + x + f * size) * 3 + ch)] =
                            one.rgb[static_cast<size_t>((y * size + x) * 3 + ch)];
        }
    files["soldier-clips.png"] = mapgen::pngRgb8(sheet.width, sheet.height, sheet.rgb);
}
// The first-person view of each gun's clips, as the player's eye sees them, six times a clip.
void armsSheet(Files& files, const std::vector<uint8_t>& uniform) {
    const animation::Skeleton skeleton = armsSkeleton();
    const animation::ModelMesh arms = filledArmsMesh();
    const std::vector<animation::Clip> clips = armsClips();
    const int w = 320, h = 180, frames = 6;
    Picture sheet(w * frames, h * static_cast<int>(clips.size()));
    for (size_t c = 0; c < clips.size(); ++c) {
        const animation::Clip& clip = clips[c];
        // The last character of a clip's name is the number of its gun: a name ending in 2 takes
        // gunMesh(2). A new clip must keep to this.
        const animation::ModelMesh gun = gunMesh(clip.name.back() - '0');
        for (int f = 0; f < frames; ++f) {
            animation::Pose pose = skeleton.restPose();
            clip.sample(
                clip.length * static_cast<float>(f) / static_cast<float>(frames - (clip.loop ? 0 : 1)), pose);
            std::vector<animation::Affine> model;
            skeleton.modelSpace(pose, model);
            Picture one(w, h, 90);
            // The rig's eye joint is at the origin, so the camera sits there and looks along +z.
            // The field of 60 degrees selects the perspective, which ignores the height of 1; at
            // 320 by 180 it spans about 91 degrees across.
            const PreviewCamera eye{{0, 0, 0}, {0, 0, 1}, 1, 60};
            drawPreview(one, eye, arms, meshPalette(arms, skeleton, model), uniform, AtlasSize);
            drawPreview(one, eye, gun, meshPalette(gun, skeleton, model), {}, 0);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    for (int ch = 0; ch < 3; ++ch)
                        sheet.rgb[static_cast<size_t>(
                            ((y + static_cast<int>(c) * h) * sheet.width + x + f * w) * 3 + ch)] =
                            one.rgb[static_cast<size_t>((y * w + x) * 3 + ch)];
        }
    }
    files["arms-clips.png"] = mapgen::pngRgb8(sheet.width, sheet.height, sheet.rgb);
}
} // namespace

Files previewSheets(const std::string& clip) {
    Files files;
    if (!clip.empty()) {
        clipSheet(files, uniformPictures()[1].rgb, clip);
        return files;
    }
    const animation::Skeleton skeleton = soldierSkeleton();
    const animation::ModelMesh body = soldierMesh();
    const std::vector<UniformPicture> uniforms = uniformPictures();
    std::vector<animation::Affine> model;
    skeleton.modelSpace(skeleton.restPose(), model);
    const int rows = static_cast<int>(uniforms.size());
    Picture sheet(1024, 256 * rows);
    for (int i = 0; i < rows; ++i)
        views(sheet, i, body, meshPalette(body, skeleton, model), uniforms[static_cast<size_t>(i)].rgb);
    files["soldier-rest.png"] = mapgen::pngRgb8(sheet.width, sheet.height, sheet.rgb);

    // The guns from their right and from above behind.
    Picture guns(1024, 256 * GunCount);
    for (int g = 0; g < GunCount; ++g) {
        const animation::ModelMesh mesh = gunMesh(g);
        // The guns are shown as built, without a pose. The palette needs an entry for each bone of
        // the mesh, and the rigs give a gun three joints: weapon, magazine and slide.
        const std::vector<animation::Affine> identity(3);
        for (int v = 0; v < 2; ++v) {
            Picture one(512, 256);
            // Gun 0 is framed twice as close as the others. The cells are twice as wide as high,
            // so 0.3 m of height shows 0.6 m of length.
            const engine::Vector3 centre{0, 0, g == 0 ? 0.06f : 0.15f};
            // Seen from +x, the camera's right is +z, so the gun's forward end points to the right
            // of the picture.
            const engine::Vector3 eye = v == 0 ? engine::Vector3{3, 0, 0} : engine::Vector3{2, 1.5f, -2};
            drawPreview(one, {centre + eye, centre, g == 0 ? 0.3f : 0.6f}, mesh, identity, {}, 0);
            for (int y = 0; y < 256; ++y)
                for (int x = 0; x < 512; ++x)
                    for (int c = 0; c < 3; ++c)
                        guns.rgb[static_cast<size_t>(((y + g * 256) * guns.width + x + v * 512) * 3 + c)] =
                            one.rgb[static_cast<size_t>((y * 512 + x) * 3 + c)];
        }
    }
    files["guns.png"] = mapgen::pngRgb8(guns.width, guns.height, guns.rgb);
    // The empty name keeps every clip, in the smaller cells.
    clipSheet(files, uniforms[1].rgb, {});
    armsSheet(files, uniforms.back().rgb);
    return files;
}

} // namespace chargen
