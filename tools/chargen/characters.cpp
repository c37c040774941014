/*
 * Gathers the rigs, meshes and uniform pictures as file contents keyed by relative path. Nothing
 * is written to disk here; the caller receives the whole map.
 */
#include "chargen/characters.h"

#include "chargen/atlas.h"
#include "chargen/clips/arms_clips.h"
#include "chargen/clips/soldier_clips.h"
#include "chargen/gun_meshes.h"
#include "chargen/rigs.h"
#include "chargen/soldier_mesh.h"
#include "chargen/uniforms.h"
#include "chargen/view_fill.h"
#include "mapgen/writers/png_writer.h"

namespace chargen {

Files characterFiles() {
    Files files;
    files["characters/soldier.rig.json"] = animation::writeRig({soldierSkeleton(), soldierClips()});
    files["characters/arms.rig.json"] = animation::writeRig({armsSkeleton(), armsClips()});
    for (int g = 0; g < GunCount; ++g)
        files["characters/guns/gun" + std::to_string(g) + ".mesh.json"] =
            animation::writeModelMesh(gunMesh(g));
    // A separate path is needed, or this mesh would replace the gun 2 entry made in the loop.
    files["characters/guns/gun2_far.mesh.json"] = animation::writeModelMesh(gunMesh(2, true));
    files["characters/soldier.mesh.json"] = animation::writeModelMesh(soldierMesh());
    files["characters/soldier_far.mesh.json"] = animation::writeModelMesh(soldierMesh(true));
    files["characters/arms.mesh.json"] = animation::writeModelMesh(filledArmsMesh());
    // Pictures are AtlasSize square because the atlas rectangles are fractions of that side:
    // Jacket's lower edge is 64/128 plus the inset.
    for (const UniformPicture& u : uniformPictures())
        files["characters/uniforms/" + u.name + ".png"] = mapgen::pngRgb8(AtlasSize, AtlasSize, u.rgb);
    return files;
}

} // namespace chargen
