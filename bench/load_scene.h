#pragma once
// Loading a scene for a benchmark. One that does not load skips the benchmark with an error naming
// the scene and the loader's reason: nothing is timed on a world that is not the one described.

#include "engine/engine.h"

#include <benchmark/benchmark.h>

#include <string>

namespace bench {

// Loads the scene into the current world: "" when it loaded, else what went wrong.
inline std::string loadScene(const std::string& scene) {
    if (engine::SceneManager::loadSceneNow(scene)) return "";
    return "scene \"" + scene + "\" did not load: " + engine::SceneManager::lastError();
}

// Loads the scene into the current world, or skips the benchmark with why and returns false.
inline bool loadScene(benchmark::State& state, const std::string& scene) {
    const std::string failure = loadScene(scene);
    if (failure.empty()) return true;
    state.SkipWithError(failure.c_str());
    return false;
}

} // namespace bench
