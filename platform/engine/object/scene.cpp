/*
 * Finds a scene's root object by exact name, passing over roots already marked destroyed.
 */
#include "engine/object/scene.h"

#include "engine/object/game_object.h"

namespace engine {

GameObject* Scene::findRoot(const std::string& name) const {
    for (GameObject* root : roots_)
        if (root->name() == name && !root->destroyed()) return root;
    return nullptr;
}

} // namespace engine
