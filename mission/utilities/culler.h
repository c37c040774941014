#pragma once
// A restart-from-the-beginning button: ReloadLevel loads the first scene of the build.

#include "engine/engine.h"

namespace Vornhollow {

class Culler : public engine::Behaviour {
    VH_COMPONENT(Culler, engine::Behaviour)
public:
    void ReloadLevel() { engine::SceneManager::LoadScene(0); }

    static void reflect(engine::ClassBuilder<Culler>& c) { c.method("ReloadLevel", &Culler::ReloadLevel); }
};

} // namespace Vornhollow
