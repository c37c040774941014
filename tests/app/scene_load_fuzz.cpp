// libFuzzer target for the scene loader, with every class of the game registered. The input is
// a scene file beside the game's own scene files (so it may use their prefabs and terrains); it
// is loaded at once, run for a frame, then loaded again asynchronously, and the world is
// destroyed. Beyond not crashing, a load must either succeed or fail with exactly one error and
// leave nothing of the new scene behind.

#include "app/registry.h"
#include "engine/engine.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;
using namespace engine;

namespace {

fs::path scratch; // ours, removed when the run ends
fs::path sceneDirectory;

void require(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    for (const LogLine& line : Log::lines()) std::fprintf(stderr, "  %s\n", Log::format(line).c_str());
    std::abort();
}

size_t loadErrors() {
    size_t n = 0;
    for (const LogLine& line : Log::lines())
        if (line.level == LogLevel::Error && line.text.rfind("cannot load scene \"Fuzz\"", 0) == 0) ++n;
    return n;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Log::setConsole(false);
    Application::setHeadless(true);
    vornhollow::app::registerAllClasses();
    // A folder of our own that shows the game's scene files, and a data folder for saves.
    std::string pattern = (fs::temp_directory_path() / "vh-scene-fuzz-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        std::perror("scene_load_fuzz: cannot create a folder");
        std::exit(1);
    }
    const fs::path root = pattern;
    scratch = root;
    std::atexit([] {
        std::error_code ignored;
        fs::remove_all(scratch, ignored);
    });
    sceneDirectory = root / "scenes";
    fs::create_directories(sceneDirectory);
    fs::create_directories(root / "data");
    // Scene files may be links; pictures, height maps and sounds are copied, since the game
    // refuses those that lead out of the scenes folder.
    for (const auto& entry : fs::directory_iterator(fs::path(VH_SOURCE_DIR) / "scenes")) {
        const std::string name = entry.path().filename().string();
        if (name == "pictures" || name == "terrain" || name == "sounds")
            fs::copy(entry.path(), sceneDirectory / name, fs::copy_options::recursive);
        else
            fs::create_symlink(entry.path(), sceneDirectory / name);
    }
    Application::setPersistentDataPath(root / "data");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::ofstream(sceneDirectory / "Fuzz.json", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    Log::clear();
    {
        World world;
        SceneManager::setSceneDirectory(sceneDirectory);
        SceneManager::setReproducibleAsync(true);
        SceneManager::setAsyncWorkPerFrame(200);

        const bool loaded = SceneManager::loadSceneNow("Fuzz");
        const std::string error = SceneManager::lastError();
        if (loaded) {
            require(loadErrors() == 0, "a load that succeeds logs no load error");
            world.runFrame();
        } else {
            require(loadErrors() == 1, "a failed load logs exactly one error");
            require(world.objectCount() == 0, "a failed load leaves no object behind");
        }

        // The same file on the worker thread, over the scene just loaded: the same outcome.
        Log::clear();
        auto op = SceneManager::LoadSceneAsync("Fuzz");
        for (int frame = 0; frame < 100000 && !op->isDone(); ++frame) world.runFrame();
        require(op->isDone(), "an asynchronous load finishes");
        require(op->failed() == !loaded, "both loads of one file agree");
        if (!loaded) {
            require(loadErrors() == 1, "a failed asynchronous load logs exactly one error");
            require(SceneManager::lastError() == error, "both loads of one file fail alike");
        }
    } // and the world with everything in it goes
    return 0;
}
