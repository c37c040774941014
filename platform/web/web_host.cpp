#include "web/web_host.h"

#include "desktop/host/desktop_host.h"
#include "desktop/host/host_loop.h"
#include "engine/core/application.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/scene/scene_manager.h"

#include <SDL.h>
#include <emscripten.h>

#include <memory>
#include <string>

namespace engine::web {

namespace {

bool savesChanged = false;
bool backDown = false, backPending = false; // the back gesture's key: down one step, up the next

void pushBackKey(bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = SDLK_ESCAPE;
    e.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    if (SDL_Window* window = SDL_GL_GetCurrentWindow()) e.key.windowID = SDL_GetWindowID(window);
    SDL_PushEvent(&e);
}

// Copies the saves folder to IndexedDB once a step at most (web_page.js runs one copy at a
// time and starts another if asked meanwhile).
void syncSaves() {
    if (!savesChanged) return;
    EM_ASM({ Module.vhSyncSaves(); });
    savesChanged = false;
}

// The page's record of when each scene was first drawn whole (Module.vhShown: milliseconds since
// the page opened, by scene name): a step that starts and ends in the same scene has drawn it
// after its objects started. The browser test reports how soon the main menu came up from it.
void noteShown(int sceneBefore) {
    static int noted = -1;
    if (sceneBefore == noted || SceneManager::activeSceneBuildIndex() != sceneBefore) return;
    noted = sceneBefore;
    const std::string name = SceneManager::activeSceneName();
    EM_ASM(
        {
            var shown = Module.vhShown = Module.vhShown || {};
            var name = UTF8ToString($0);
            if (!(name in shown)) shown[name] = performance.now();
        },
        name.c_str());
}

desktop::DesktopHost* shell = nullptr;
std::unique_ptr<desktop::HostLoop> loop;
unsigned framesStepped_ = 0; // read by the page (vh_web_frames) to tell the frame rate

void step() {
    if (backDown) {
        pushBackKey(false);
        backDown = false;
    } else if (backPending) {
        pushBackKey(true);
        backDown = true;
        backPending = false;
    }
    const int scene = SceneManager::activeSceneBuildIndex();
    if (!loop->step()) {
        shell->endPlay();
        syncSaves();
        emscripten_cancel_main_loop();
        Log::info("the game is over; the page stays");
        return;
    }
    ++framesStepped_;
    noteShown(scene);
    syncSaves();
}

} // namespace

void pressBack() {
    backPending = true;
}

unsigned framesStepped() {
    return framesStepped_;
}

void keepSaves() {
    Application::setPersistentDataPath(savesFolder);
    fileWritten() += [](const std::filesystem::path& path) {
        if (path.string().rfind(savesFolder.string(), 0) == 0) savesChanged = true;
    };
}

void play(desktop::DesktopHost& host, World& world) {
    shell = &host;
    loop = std::make_unique<desktop::HostLoop>(host, world);
    // 0 frames a second: the browser's own frame rate (requestAnimationFrame).
    emscripten_set_main_loop(step, 0, false);
}

} // namespace engine::web

// The page's back gesture (web_page.js).
extern "C" EMSCRIPTEN_KEEPALIVE void vh_web_back() {
    engine::web::pressBack();
}

// The frames the game has stepped since the page opened: over the page's clock, its frame rate.
extern "C" EMSCRIPTEN_KEEPALIVE unsigned vh_web_frames() {
    return engine::web::framesStepped();
}
