#pragma once
// For benchmarks that load the "Helicopter" scene: every class the scene names registered, the
// log quiet, and the scenes folder of the source tree.

#include "cockpit/register_cockpit.h"
#include "engine/engine.h"
#include "helicopter/register_helicopter.h"
#include "physics/physics.h"
#include "ui/ui.h"

#include <string>

inline void prepareHelicopterScene() {
    engine::Log::setConsole(false);
    engine::registerEngineClasses();
    engine::registerUiClasses();
    engine::registerPhysicsClasses();
    Rotavex::registerHelicopterClasses();
    Rotavex::registerCockpitClasses();
    engine::SceneManager::setSceneDirectory(std::string(VH_SOURCE_DIR) + "/scenes");
}
