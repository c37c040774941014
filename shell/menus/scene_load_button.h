#pragma once
// A button action that loads a scene behind the loading screen through the registered
// MenuManager. A button bound to the MenuManager of its own scene would do nothing once that
// scene is loaded a second time: the manager placed there is then a duplicate that destroyed
// itself, and the first one, kept from the earlier load, serves.

#include "engine/engine.h"

#include <string>

namespace Vornhollow {

class SceneLoadButton : public engine::Behaviour {
    VH_COMPONENT(SceneLoadButton, engine::Behaviour)
public:
    // MenuManager::LoadScene(levelName) of the registered manager.
    void LoadScene(std::string levelName);

    static void reflect(engine::ClassBuilder<SceneLoadButton>& c);
};

} // namespace Vornhollow
