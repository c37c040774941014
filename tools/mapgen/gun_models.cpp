/*
 * Builds a gun's object around one skinned mesh chosen by index, and serialises the same objects
 * as prefabs.
 */
#include "mapgen/gun_models.h"

namespace mapgen {

Obj gunModel(int index, const std::string& animatorId) {
    Json model = component("SkinnedModel");
    model["mesh"] = "characters/guns/gun" + std::to_string(index) + ".mesh.json";
    if (!animatorId.empty()) model["animator"] = idRef(animatorId, "SkeletonAnimator");
    Obj m("Model");
    // Keep this component first: gun() and dressSoldier() edit it as components[0].
    m.add(model);
    return m;
}

void addGunModelPrefabs(std::map<std::string, std::string>& files) {
    // No animator id is passed, so these prefabs carry no animator reference.
    for (int i = 0; i < GunCount; ++i)
        files["prefabs/guns/GunModel" + std::to_string(i) + ".json"] = writeSceneJson(gunModel(i).json());
}

} // namespace mapgen
