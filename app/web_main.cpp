// The game in a web page: what `vornhollow play` plays, in the page's canvas, with the web host
// (platform/web). The content (scenes, config) and the fonts come in the page's data file.

#include "app/commands.h"
#include "app/content.h"
#include "app/game_hooks.h"
#include "desktop/host/desktop_host.h"
#include "engine/core/log.h"
#include "engine/core/settings_store.h"
#include "engine/scene/scene_manager.h"
#include "engine/world/world.h"
#include "runner/runner.h"
#include "shell/deployment/deployment_config.h"
#include "web/web_host.h"

#include <cstdio>
#include <memory>

int main() {
    using namespace vornhollow::app;
    const std::filesystem::path content = "/content";
    engine::web::keepSaves();
    Vornhollow::DeploymentConfig::setDefaultPath(content / "config" / "deployment.json");
    // The world first: the clock, the random numbers and the scene settings belong to it. Kept
    // for the page's life: the browser calls the frames after main returns.
    static auto world = std::make_unique<engine::World>();
    engine::runner::RunnerOptions options = runnerOptions(content);
    options.drawPictures = true;
    engine::runner::prepareRun({}, options, false);
    engine::SceneManager::setReproducibleAsync(false);

    engine::desktop::WindowOptions window;
    window.title = vornhollow::app::ProductTitle;
    static engine::desktop::DesktopHost host(gameHostHooks());
    if (std::string error = host.open(window); !error.empty()) {
        std::fprintf(stderr, "vornhollow: %s\n", error.c_str());
        return 1;
    }
    engine::SceneManager::loadSceneNow(0);
    engine::web::play(host, *world);
    return 0;
}
