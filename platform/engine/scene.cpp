/*
 * Finds the first live root object with a given name, or returns null.
 */
#include "engine/scene.h"

#include "engine/game_object.h"

namespace engine {

GameObject* Scene::findRoot(const std::string& name) const {
    for (GameObject* root : roots_)
        if (root->name() == name && !root->destroyed()) return root;
    return nullptr;
}

} // namespace engine
