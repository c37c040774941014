// `vornhollow play [--fullscreen] [--size WxH] [--scene NAME] [--script FILE] [--scenes DIR]
// [--data-dir DIR] [--seed N] [--dt SECONDS]`: the game in a window, from the build's first scene
// or the one named. Without a display that can open OpenGL 3.3 it says why and plays the main job
// headless instead. `vornhollow fly --window [the same options]` is play in the helicopter scene.

#include "app/commands.h"
#include "app/content.h"
#include "app/game_hooks.h"
#include "app/registry.h"
#include "desktop/host/desktop_host.h"
#include "desktop/host/desktop_script_host.h"
#include "engine/core/settings_store.h"
#include "engine/scene/scene_manager.h"
#include "engine/world/world.h"
#include "render/quality.h"
#include "runner/runner.h"

#include <cstdio>
#include <memory>
#include <string>

namespace vornhollow::app {

namespace {
constexpr const char* kUsage =
    "usage: vornhollow play [--fullscreen] [--size WxH] [--scene NAME] [--script FILE] [--scenes DIR]\n"
    "                       [--data-dir DIR] [--seed N] [--dt SECONDS]";

// A window's side in pixels, from --size or the settings.
constexpr int MinWindowSide = 64, MaxWindowSide = 8192;

struct PlayArguments {
    bool fullscreen = false;
    int width = 0, height = 0; // 0: the remembered size
    std::string scene;         // empty: the build's first
    engine::runner::RunArguments run;
};

// Empty on success, else what is wrong.
std::string parse(const std::vector<std::string>& args, PlayArguments& out) {
    for (size_t i = 0; i < args.size(); ++i) {
        std::string error;
        if (engine::runner::takeRunOption(args, i, out.run, error)) {
            if (!error.empty()) return error;
        } else if (args[i] == "--fullscreen") {
            out.fullscreen = true;
        } else if (args[i] == "--scene" && i + 1 < args.size()) {
            out.scene = args[++i];
        } else if (args[i] == "--size" && i + 1 < args.size()) {
            const std::string& v = args[++i];
            if (!parseSize(v, MinWindowSide, MaxWindowSide, out.width, out.height))
                return "--size needs WIDTHxHEIGHT in pixels, " + std::to_string(MinWindowSide) + " to " +
                       std::to_string(MaxWindowSide) + " each, got " + v;
        } else {
            return args[i] == "--size" || args[i] == "--scene" ? args[i] + " needs a value"
                                                               : "unknown option " + args[i];
        }
    }
    return {};
}

// The window's size as the settings remember it. One no window can have (edited by hand, or
// from a damaged file) would stop every later start: the default is used instead, with a
// warning, and the window's size is remembered again when it closes.
void rememberedSize(int& width, int& height) {
    constexpr int DefaultWidth = 1280, DefaultHeight = 720;
    width = engine::SettingsStore::GetInt("display.width", DefaultWidth);
    height = engine::SettingsStore::GetInt("display.height", DefaultHeight);
    auto possible = [](int pixels) { return pixels >= MinWindowSide && pixels <= MaxWindowSide; };
    if (possible(width) && possible(height)) return;
    std::fprintf(stderr,
                 "%s: play: warning: the remembered window size %dx%d (display.width and display.height in "
                 "the settings) is not %d to %d pixels each; the window opens at %dx%d\n",
                 ProductName, width, height, MinWindowSide, MaxWindowSide, DefaultWidth, DefaultHeight);
    width = DefaultWidth;
    height = DefaultHeight;
}
} // namespace

int runPlay(const std::vector<std::string>& args, const std::filesystem::path& content) {
    if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
        std::puts(kUsage);
        return 0;
    }
    PlayArguments arguments;
    if (std::string error = parse(args, arguments); !error.empty()) return usageError("play", error, kUsage);
    const std::string& script = arguments.run.script;
    std::string scriptText, error;
    if (!script.empty() && !engine::runner::readScriptFile(script, scriptText, error))
        return usageError("play", error, kUsage);

    // The world first: the clock, the random numbers and the scene settings belong to it.
    auto world = std::make_unique<engine::World>();
    world->setFrameStep(arguments.run.dt);
    engine::runner::RunnerOptions options = runnerOptions(content);
    options.drawPictures = true;
    options.firstScene = arguments.scene;
    engine::runner::prepareRun(arguments.run, options, false);
    std::error_code ec;
    if (!arguments.scene.empty() &&
        (arguments.scene.find('/') != std::string::npos ||
         !std::filesystem::is_regular_file(
             engine::SceneManager::sceneDirectory() / (arguments.scene + ".json"), ec))) {
        std::string listed;
        for (const std::string& name : engine::SceneManager::buildScenes())
            listed += (listed.empty() ? "" : ", ") + name;
        return commandError("play",
                            "no scene \"" + arguments.scene + "\" in " +
                                engine::SceneManager::sceneDirectory().string() +
                                "; the scenes of the build list are: " + (listed.empty() ? "none" : listed),
                            2);
    }
    // A script plays as it does headless; a player's loads run as fast as the machine can.
    engine::SceneManager::setReproducibleAsync(!script.empty());

    // Written with its default, as the host writes its own, so a player finds it in the settings.
    if (!engine::SettingsStore::HasKey("input.captureMouse"))
        engine::SettingsStore::SetInt("input.captureMouse", 1);
    engine::desktop::WindowOptions window;
    if (arguments.width) {
        window.width = arguments.width;
        window.height = arguments.height;
    } else {
        rememberedSize(window.width, window.height);
    }
    window.fullscreen = arguments.fullscreen;
    window.title = ProductTitle;
    engine::desktop::DesktopHost host(gameHostHooks());
    if (error = host.open(window); !error.empty()) {
        commandError("play", error, 1);
        if (!script.empty()) return 1; // a window test without a window has failed
        std::fprintf(stderr, "%s: play: playing the main job headless instead\n", ProductName);
        world.reset(); // the main job makes a world of its own
        return runMainJob(content);
    }

    // A player's first start picks the graphics tier this machine draws fast enough (a scripted
    // run keeps the setting as it finds it).
    if (script.empty() && !engine::RenderQuality::chosen()) {
        engine::RenderQuality::store(engine::RenderQuality::measure(window.width, window.height));
        engine::SettingsStore::Save();
    }

    if (!script.empty()) {
        engine::desktop::DesktopScriptHost scriptHost(host, *world);
        const int code = engine::runner::runScript(script, scriptText, *world, options, &scriptHost);
        if (host.closing()) host.endPlay(); // saved as a player's closing saves
        return code;
    }
    // A scene that cannot be played at all stops the window; a content error inside one that
    // loads plays on, shown by the host's error strip.
    const bool loaded = arguments.scene.empty() ? engine::SceneManager::loadSceneNow(0)
                                                : engine::SceneManager::loadSceneNow(arguments.scene);
    if (!loaded) return commandError("play", engine::SceneManager::lastError(), 1);
    host.play(*world);
    return 0;
}

int runFlyInWindow(const std::vector<std::string>& args, const std::filesystem::path& content) {
    std::vector<std::string> play = {"--scene", "Helicopter"};
    for (const std::string& a : args)
        if (a != "--window") play.push_back(a);
    return runPlay(play, content);
}

} // namespace vornhollow::app
