/*
 * Turns a command line into one PNG of a scene. The words are parsed and checked against the disk
 * first, so a wrong name or folder is refused before a world exists. What remains is handed to the
 * shared runner as its own arguments and options, with the drawing attached as a callback for
 * after the run. The picture's size and quality tier travel through static engine state instead,
 * which has to be set before the runner starts.
 */
#include "app/shot.h"

#include "app/commands.h"
#include "app/content.h"
#include "app/scratch_data.h"
#include "engine/core/application.h"
#include "engine/world/world.h"
#include "render/graphics_device.h"
#include "render/quality.h"
#include "render/render_texture.h"
#include "render/renderers/mesh_renderer.h"
#include "render/renderers/skinned_mesh_renderer.h"
#include "render/renderers/terrain_renderer.h"
#include "runner/runner.h"
#include "ui/drawing/canvas_drawing.h"
#include "ui/layout/canvas.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>

namespace vornhollow::app {

namespace {
namespace fs = std::filesystem;

constexpr const char* usage =
    "usage: vornhollow shot --scene NAME [--script FILE] [--scenes DIR] [--size WxH] [--data-dir DIR]\n"
    "                       [--quality low|medium|high] --out FILE.png";
constexpr int maxSide = 8192;

struct ShotArguments {
    std::string scene, script, scenes, out, dataDir;
    int width = 1280, height = 720;
    // Empty means no --quality was given, and then no override is set.
    std::optional<engine::QualityTier> quality;
};

// Reads the words as pairs of option and value, in any order; a repeated option keeps its last
// value. An odd word at the end has no partner: for "--scene Menu --out", i reaches 2 with three
// words, and the answer is "--out needs a value". Returns an empty string on success.
std::string parse(const std::vector<std::string>& args, ShotArguments& out) {
    for (size_t i = 0; i < args.size(); i += 2) {
        const std::string& a = args[i];
        if (i + 1 >= args.size()) return a.rfind("--", 0) == 0 ? a + " needs a value" : "unexpected " + a;
        const std::string& v = args[i + 1];
        if (a == "--scene") {
            out.scene = v;
        } else if (a == "--script") {
            out.script = v;
        } else if (a == "--scenes") {
            out.scenes = v;
        } else if (a == "--out") {
            out.out = v;
        } else if (a == "--data-dir") {
            out.dataDir = v;
        } else if (a == "--quality") {
            out.quality = engine::RenderQuality::parse(v);
            if (!out.quality) return "--quality needs low, medium or high, got \"" + v + "\"";
        } else if (a == "--size") {
            if (!parseSize(v, 1, maxSide, out.width, out.height))
                return "--size needs WIDTHxHEIGHT, each 1.." + std::to_string(maxSide) + " pixels, got \"" +
                       v + "\"";
        } else {
            return "unknown option " + a;
        }
    }
    // Checked after the loop because the required options may come anywhere in the line.
    if (out.scene.empty()) return "--scene NAME is required";
    if (out.out.empty()) return "--out FILE.png is required";
    return {};
}

// The scenes the folder offers, for the message about an unknown one.
std::string knownScenes(const fs::path& scenes) {
    std::string list;
    // With the error code, a folder that cannot be opened gives an empty iteration instead of an
    // exception, and the message then says "none".
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(scenes, ec))
        if (entry.path().extension() == ".json" && entry.path().stem() != "build")
            list += (list.empty() ? "" : ", ") + entry.path().stem().string();
    return list.empty() ? "none" : list;
}

// Tells whether an enabled mesh, terrain or skinned mesh renderer is in the world. The caller asks
// for a graphics device only then, so a scene of canvases alone is not turned away for lacking
// one.
bool hasThreeD(engine::World& world) {
    bool any = false;
    world.forEach<engine::MeshRenderer>([&](engine::MeshRenderer& r) { any = any || r.enabled(); });
    world.forEach<engine::TerrainRenderer>([&](engine::TerrainRenderer& r) { any = any || r.enabled(); });
    world.forEach<engine::SkinnedMeshRenderer>(
        [&](engine::SkinnedMeshRenderer& r) { any = any || r.enabled(); });
    return any;
}

} // namespace

int runShotCommand(const std::vector<std::string>& args, const fs::path& content) {
    if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
        std::puts(usage);
        return 0;
    }
    ShotArguments a;
    if (std::string error = parse(args, a); !error.empty()) return usageError("shot", error, usage);
    // The content's scenes, or another folder of them (the kit's test arena, a test fixture).
    const fs::path scenes = a.scenes.empty() ? content / "scenes" : fs::path(a.scenes);
    if (!fs::is_directory(scenes))
        return usageError("shot", "--scenes " + a.scenes + " is not a folder", usage);
    // A scene is named by its file's stem directly inside the folder, so a name with a slash is
    // refused even if it leads to a file.
    if (a.scene.find('/') != std::string::npos || !fs::is_regular_file(scenes / (a.scene + ".json")))
        return usageError("shot", "unknown scene \"" + a.scene + "\"; the scenes are: " + knownScenes(scenes),
                          usage);
    const fs::path out(a.out);
    // A bare "a.png" has an empty parent path, which would fail the folder check below; "." stands
    // for the current folder.
    const fs::path folder = out.parent_path().empty() ? fs::path(".") : out.parent_path();
    if (!fs::is_directory(folder))
        return usageError("shot", "the folder of --out, " + folder.string() + ", does not exist", usage);

    // Must live until the runner has returned, since its destructor removes the folder the run
    // uses when no --data-dir is given.
    ScratchData scratch;
    std::vector<std::string> runnerArgs;
    if (!a.script.empty()) runnerArgs.insert(runnerArgs.end(), {"--script", a.script});
    runnerArgs.insert(runnerArgs.end(),
                      {"--data-dir", a.dataDir.empty() ? scratch.path().string() : a.dataDir});

    engine::runner::RunnerOptions options = runnerOptions(content);
    options.defaultScenesDirectory = scenes;
    options.command = std::string(ProductName) + " shot";
    options.errorPrefix = std::string(ProductName) + ": shot: ";
    options.firstScene = a.scene;
    options.drawPictures = true;
    const bool scripted = !a.script.empty();
    // Captures this function's locals by reference, which holds because the runner is called
    // before they go out of scope. The frame comes before the 3-D check, so renderers that first
    // appear during that frame are counted too.
    options.afterRun = [&](engine::World& world) {
        if (!scripted) world.runFrame(); // the first frame's picture, as a player would first see it
        std::string why;
        if (hasThreeD(world) && !engine::GraphicsDevice::available(&why)) {
            return commandError("shot", "scene \"" + a.scene + "\" has 3-D objects but " + why, 1);
        }
        engine::RenderTexture screen(a.width, a.height);
        engine::drawScreen(screen);
        if (!screen.writePng(out)) {
            return commandError("shot", "could not write " + a.out + " (see the log above)", 1);
        }
        std::printf("vornhollow shot: wrote %s (%d x %d)\n", a.out.c_str(), a.width, a.height);
        return 0;
    };
    // Screen-space canvases are laid out for the picture's size when the scene wakes.
    engine::Screen::width = a.width;
    engine::Screen::height = a.height;
    // The tier for this picture only: the data folder's setting (medium on a fresh one) otherwise.
    if (a.quality) engine::RenderQuality::setOverride(a.quality);
    // Comes last: the scene wakes inside this call, and the screen size, tier and callback must be
    // in place by then.
    return engine::runner::runCommand(runnerArgs, options);
}

} // namespace vornhollow::app
