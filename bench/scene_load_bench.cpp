// Scene loading: a direct load of a 5,000-object scene (3 components each) and of a 50-object
// menu, with the heap's peak during the load; the parse of the large scene's text beside its
// peers; and the main thread's longest frame while the large scene loads asynchronously.
#include "engine/engine.h"
#include "engine/scene/detail/scene_json.h"
#include "ui/widgets/button.h"
#include "ui/widgets/text.h"

#include "heap_counter.h"
#include "load_scene.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>
#ifdef VH_HAVE_SIMDJSON
#include <simdjson.h>
#endif

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <new>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Supplies a float, a vector and a flag for the load to fill in. The strings in reflect are the
// keys that bigScene writes, so a renamed key must change in both places.
class BenchMover : public engine::Behaviour {
    VH_COMPONENT(BenchMover, engine::Behaviour)
public:
    float speed = 1;
    engine::Vector3 direction{0, 0, 1};
    bool loop = false;
    static void reflect(engine::ClassBuilder<BenchMover>& c) {
        c.field("speed", &BenchMover::speed)
            .field("direction", &BenchMover::direction)
            .field("loop", &BenchMover::loop);
    }
};

// Adds a string to the numbers, and registers Heal by name because the menu's buttons name that
// method in their onClick entries.
class BenchHealth : public engine::Behaviour {
    VH_COMPONENT(BenchHealth, engine::Behaviour)
public:
    int hitPoints = 100;
    float regeneration = 0;
    std::string label;
    void Heal() { hitPoints = 100; }
    static void reflect(engine::ClassBuilder<BenchHealth>& c) {
        c.field("hitPoints", &BenchHealth::hitPoints)
            .field("regeneration", &BenchHealth::regeneration)
            .field("label", &BenchHealth::label);
        c.method("Heal", &BenchHealth::Heal);
    }
};

// Exercises references and a list: in the large scene owner points at the root of the object's
// group, and health at the BenchHealth on the same object.
class BenchLink : public engine::Behaviour {
    VH_COMPONENT(BenchLink, engine::Behaviour)
public:
    engine::Ref<engine::GameObject> owner;
    engine::Ref<BenchHealth> health;
    std::vector<int> tags;
    static void reflect(engine::ClassBuilder<BenchLink>& c) {
        c.field("owner", &BenchLink::owner)
            .field("health", &BenchLink::health)
            .field("tags", &BenchLink::tags);
    }
};

// 100 roots of 50 objects each (a root and 49 children): 5,000 objects, 15,000 components.
std::string bigScene() {
    std::string text = "{\"objects\": [\n";
    int n = 0;
    for (int root = 0; root < 100; ++root) {
        // Returns an object whose brace is still open, so that the caller can close it at once, as
        // for a child, or append a children array first, as for a root. The values vary with i:
        // object 40 gets position [6, 0, 9] and 90 hitPoints.
        auto object = [&](int i, const std::string& rootId) {
            const std::string id = "o" + std::to_string(i);
            return "{\"id\": \"" + id + "\", \"name\": \"Object" + std::to_string(i) + "\", \"position\": [" +
                   std::to_string(i % 17) + ", 0, " + std::to_string(i % 31) +
                   "], \"components\": ["
                   "{\"type\": \"BenchMover\", \"speed\": 2.5, \"direction\": [1, 0, 0], \"loop\": true}, "
                   "{\"type\": \"BenchHealth\", \"hitPoints\": " +
                   std::to_string(50 + i % 50) +
                   ", \"label\": \"unit\"}, "
                   "{\"type\": \"BenchLink\", \"owner\": {\"ref\": \"" +
                   rootId + "\"}, \"health\": {\"ref\": \"" + id + "\"}, \"tags\": [1, 2, 3]}]";
        };
        // Taken before n advances, so it names the root itself. The numbering runs on through the
        // children: the third root is o100 and its children are o101 to o149, all with owner o100.
        const std::string rootId = "o" + std::to_string(n);
        text += (root ? ",\n" : "") + object(n++, rootId) + ", \"children\": [";
        for (int c = 0; c < 49; ++c) text += (c ? ",\n  " : "\n  ") + object(n++, rootId) + "}";
        text += "]}";
    }
    return text + "\n]}\n";
}

// A menu: a canvas of 10 panels, each with a title and three buttons bound to the panels.
std::string menuScene() {
    std::string text = "{\"objects\": [{\"name\": \"Canvas\", \"children\": [";
    for (int p = 0; p < 10; ++p) {
        text += std::string(p ? "," : "") + "{\"id\": \"p" + std::to_string(p) + "\", \"name\": \"Panel" +
                std::to_string(p) + "\", \"active\": " + (p ? "false" : "true") +
                ", \"components\": [{\"type\": \"BenchHealth\"}], \"children\": ["
                "{\"name\": \"Title\", \"components\": [{\"type\": \"Text\", \"text\": \"Panel " +
                std::to_string(p) + "\", \"color\": [1, 1, 1, 1]}]}";
        // Each button targets the next panel, and panel 9 wraps round to p0. Panel 0 therefore
        // names p1 before p1 appears in the text, so the load has to resolve references to later
        // objects too.
        for (int b = 0; b < 3; ++b)
            text += ", {\"name\": \"Button" + std::to_string(b) +
                    "\", \"components\": [{\"type\": \"Button\", \"onClick\": [{\"target\": {\"ref\": \"p" +
                    std::to_string((p + 1) % 10) +
                    "\", \"component\": \"BenchHealth\"}, \"method\": \"Heal\"}]}, " +
                    "{\"type\": \"Text\", \"text\": \"Go\"}]}";
        text += "]}";
    }
    // 1 canvas + 10 x (panel, title, 3 buttons) = 51 objects.
    return text + "]}]}";
}

struct Setup {
    fs::path dir;
    Setup() {
        engine::registerClass<BenchMover>();
        engine::registerClass<BenchHealth>();
        engine::registerClass<BenchLink>();
        dir = fs::temp_directory_path() / ("vh_scene_load_bench_" + std::to_string(::getpid()));
        fs::create_directories(dir);
        std::ofstream(dir / "Big.json") << bigScene();
        std::ofstream(dir / "Menu.json") << menuScene();
        std::ofstream(dir / "Empty.json") << "{\"objects\": []}";
    }
    ~Setup() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};
// Builds the folder on the first call and shares it with later ones, since the library may run a
// benchmark function several times. The static is destroyed at normal process exit, which removes
// the folder.
const Setup& setup() {
    static Setup s;
    return s;
}

// The heap's peak over the process's first load of the scene (the first load of all, for the
// large scene: the parser's buffers, kept for later loads, are counted there). A load of its
// own, since the counter's atomic updates would cost the timed loads as much again as their
// allocations.
long long firstLoadPeak(benchmark::State& state, const char* scene) {
    static std::map<std::string, long long> peaks;
    if (auto it = peaks.find(scene); it != peaks.end()) return it->second;
    auto world = std::make_unique<engine::World>();
    engine::SceneManager::setSceneDirectory(setup().dir);
    const long long before = heap::liveBytes();
    heap::resetPeak();
    if (!engine::SceneManager::loadSceneNow(scene)) state.SkipWithError("the scene did not load");
    return peaks[scene] = heap::peak() - before;
}

void directLoad(benchmark::State& state, const char* scene, size_t expectedObjects) {
    setup();
    const long long peak = firstLoadPeak(state, scene);
    const heap::Uncounted uncounted;
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<engine::World>();
        engine::SceneManager::setSceneDirectory(setup().dir);
        state.ResumeTiming();
        const bool ok = engine::SceneManager::loadSceneNow(scene);
        state.PauseTiming();
        if (!ok || world->objectCount() != expectedObjects) state.SkipWithError("the scene did not load");
        world.reset();
        state.ResumeTiming();
    }
    state.counters["peak_MB"] = static_cast<double>(peak) / (1024.0 * 1024.0);
    state.counters["objects"] = static_cast<double>(expectedObjects);
}

void BM_DirectLoad5000Objects(benchmark::State& state) {
    directLoad(state, "Big", 5000);
}
BENCHMARK(BM_DirectLoad5000Objects)->Unit(benchmark::kMillisecond);

void BM_DirectLoadMenu(benchmark::State& state) {
    directLoad(state, "Menu", 51);
}
BENCHMARK(BM_DirectLoadMenu)->Unit(benchmark::kMillisecond);

// The peers of a direct load, on the same text: the engine's parse alone (simdjson's read and
// the copy into the scene's flat arrays), simdjson's DOM parse alone, and nlohmann-json's SAX
// parse with a handler that keeps nothing (the parser the engine used before).
std::string bigText() {
    std::ifstream in(setup().dir / "Big.json", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void BM_ParseBigSceneDocument(benchmark::State& state) {
    const std::string text = bigText();
    const heap::Uncounted uncounted;
    for (auto _ : state) {
        engine::JsonDocument doc;
        std::string error;
        size_t byte = 0;
        if (!doc.parse(text, error, byte)) state.SkipWithError("the text did not parse");
        benchmark::DoNotOptimize(doc.root());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ParseBigSceneDocument)->Unit(benchmark::kMillisecond);

#ifdef VH_HAVE_SIMDJSON
void BM_ParseBigSimdjsonDom(benchmark::State& state) {
    const std::string text = bigText();
    const heap::Uncounted uncounted;
    simdjson::dom::parser parser; // kept between parses, as the engine keeps its own
    for (auto _ : state) {
        simdjson::dom::element root;
        if (parser.parse(text).get(root) != simdjson::SUCCESS) state.SkipWithError("the text did not parse");
        benchmark::DoNotOptimize(root);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ParseBigSimdjsonDom)->Unit(benchmark::kMillisecond);
#endif

void BM_ParseBigNlohmannSax(benchmark::State& state) {
    const std::string text = bigText();
    const heap::Uncounted uncounted;
    struct Discard : nlohmann::json_sax<nlohmann::json> {
        bool null() override { return true; }
        bool boolean(bool) override { return true; }
        bool number_integer(number_integer_t) override { return true; }
        bool number_unsigned(number_unsigned_t) override { return true; }
        bool number_float(number_float_t, const string_t&) override { return true; }
        bool string(string_t&) override { return true; }
        bool binary(binary_t&) override { return true; }
        bool start_object(std::size_t) override { return true; }
        bool key(string_t&) override { return true; }
        bool end_object() override { return true; }
        bool start_array(std::size_t) override { return true; }
        bool end_array() override { return true; }
        bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
            return false;
        }
    };
    for (auto _ : state) {
        Discard discard;
        if (!nlohmann::json::sax_parse(text, &discard)) state.SkipWithError("the text did not parse");
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ParseBigNlohmannSax)->Unit(benchmark::kMillisecond);

// Counts only the processor time of the calling thread, so waiting and other threads' work are
// left out. 2 s and 500,000,000 ns give 2500 ms.
double threadMilliseconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Frames run back to back while the large scene loads (the menu scene running meanwhile).
// The figures are the longest frame in main-thread processor time (the work the frame did)
// and in wall time (which also counts the machine's other load), and the frames that built
// objects.
void BM_AsyncLoad5000ObjectsLongestFrame(benchmark::State& state) {
    setup();
    double longestWork = 0, longestWall = 0, building = 0;
    for (auto _ : state) {
        engine::World world;
        engine::SceneManager::setSceneDirectory(setup().dir);
        if (!bench::loadScene(state, "Menu")) break;
        auto op = engine::SceneManager::LoadSceneAsync("Big");
        int count = 0;
        while (!op->isDone()) {
            const float before = op->progress();
            const double cpu = threadMilliseconds();
            const auto start = std::chrono::steady_clock::now();
            world.runFrame();
            const std::chrono::duration<double, std::milli> wall = std::chrono::steady_clock::now() - start;
            longestWork = std::max(longestWork, threadMilliseconds() - cpu);
            longestWall = std::max(longestWall, wall.count());
            if (op->progress() != before) ++count;
        }
        building = count;
        if (op->failed() || world.objectCount() != 5000) state.SkipWithError("the scene did not load");
    }
    state.counters["longest_frame_work_ms"] = longestWork;
    state.counters["longest_frame_wall_ms"] = longestWall;
    state.counters["building_frames"] = building;
}
BENCHMARK(BM_AsyncLoad5000ObjectsLongestFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
