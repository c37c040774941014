#pragma once
// For benchmarks that fly the helicopter: the "Helicopter" scene of the source tree.

#include "engine/engine.h"

#include "load_scene.h"

#include <string>

namespace bench {

// Loads the scene into the current world (the scenes folder is a setting of the world): "" when
// it loaded, else why not.
inline std::string loadHelicopterScene() {
    engine::SceneManager::setSceneDirectory(std::string(VH_SOURCE_DIR) + "/scenes");
    return loadScene("Helicopter");
}

} // namespace bench
