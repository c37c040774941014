#pragma once
// Loading a scene for a benchmark. One that does not load skips the benchmark with an error naming
// the scene and the loader's reason: nothing is timed on a world that is not the one described.

#include "engine/engine.h"

#include <string>

namespace bench {

// Loads the scene into the current world: "" when it loaded, else what went wrong.
inline std::string loadScene(const std::string& scene) {
    if (engine::SceneManager::loadSceneNow(scene)) return "";
    return "scene \"" + scene + "\" did not load: " + engine::SceneManager::lastError();
}

// Loads the scene into the current world, or skips the benchmark (a benchmark::State) with why
// and returns false. A template, so that tests may use this header without the library.
template <class State> bool loadScene(State& state, const std::string& scene) {
    const std::string failure = loadScene(scene);
    if (failure.empty()) return true;
    state.SkipWithError(failure.c_str());
    return false;
}

} // namespace bench
