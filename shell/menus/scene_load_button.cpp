/*
 * Passes the button's scene name to the registered MenuManager, or logs an error and loads nothing
 * when there is none.
 */
#include "shell/menus/scene_load_button.h"

#include "shell/menus/menu_manager.h"

namespace Vornhollow {

void SceneLoadButton::LoadScene(std::string levelName) {
    // The name is moved only when a manager exists, so the error branch can still print it.
    if (MenuManager* manager = MenuManager::Instance())
        manager->LoadScene(std::move(levelName));
    else
        engine::Log::error("no MenuManager in the scene to load " + levelName);
}

void SceneLoadButton::reflect(engine::ClassBuilder<SceneLoadButton>& c) {
    c.method("LoadScene", &SceneLoadButton::LoadScene);
}

} // namespace Vornhollow
