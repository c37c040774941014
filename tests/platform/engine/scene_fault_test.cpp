// Bad scene files: each kind of fault fails the load with one error naming the file, the
// object and the field; nothing of the half-built scene stays and the old scene keeps running.
#include "scene_fixture.h"

#include "engine/scene/detail/scene_builder.h"
#include "support/unreadable_files.h"

namespace scene_test {
namespace {

using engine::SceneManager;

// The count of updates is the evidence that the old scene kept running through a failed load.
class Ticker : public engine::Behaviour {
    VH_COMPONENT(Ticker, engine::Behaviour)
public:
    int frames = 0;

protected:
    void update() override { ++frames; }
};

// One row of the table: what to write as Broken.json and what the resulting error must contain.
struct Fault {
    // Its letters and digits become the test's name, so two kinds must not be equal once spaces
    // and punctuation are dropped.
    const char* kind;
    const char* file; // Broken.json, or nullptr for no file at all
    // Each entry is looked up on its own as a substring of the single error, so their order does
    // not matter and the wording between them is free.
    std::vector<std::string> mentions;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Fault.
// Without it a failing parameter would be printed as raw bytes.
void PrintTo(const Fault& fault, std::ostream* os) {
    *os << fault.kind;
}

// Every broken scene first holds a good object, so a failure must undo work already done.
const std::string kGood = R"({"name": "Fine", "components": [{"type": "Probe"}]})";

// The word GOOD in a row is a marker that the test replaces with kGood; a row without it is
// written as it stands. Indices in expected paths start at 0: in the unknown method row the first
// binding, "Hit", is valid and the second, "Hti", is not, hence "onFire[1].method". The invalid
// JSON row expects 2:16, because on the second line the first comma after "A" is column 15 and the
// stray one is column 16.
std::vector<Fault> faults() {
    return {
        {"missing file", nullptr, {"Broken.json", "cannot read the file"}},
        {"invalid JSON", "{\"objects\": [\n  {\"name\": \"A\",,}\n]}", {"Broken.json:2:16", "invalid JSON"}},
        {"unknown class",
         R"({"objects": [GOOD, {"name": "Bad", "children": [{"name": "Leaf", "components": [{"type": "Nope"}]}]}]})",
         {"Broken.json", "object \"Bad/Leaf\"", "unknown class \"Nope\""}},
        {"unknown field",
         R"({"objects": [GOOD, {"name": "Bad", "components": [{"type": "Probe", "cuont": 3}]}]})",
         {"Broken.json", "object \"Bad\"", "component Probe, field \"cuont\"", "no such field"}},
        {"unknown method",
         R"({"objects": [GOOD, {"id": "b", "name": "Bad", "components": [{"type": "Probe",
             "onFire": [{"target": {"ref": "b", "component": "Probe"}, "method": "Hit"},
                        {"target": {"ref": "b", "component": "Probe"}, "method": "Hti"}]}]}]})",
         {"Broken.json", "object \"Bad\"", "field \"onFire[1].method\"", "no method \"Hti\" on Probe"}},
        {"unknown enumeration value",
         R"({"objects": [GOOD, {"name": "Bad", "components": [{"type": "Probe", "mode": "Medium"}]}]})",
         {"Broken.json", "object \"Bad\"", "field \"mode\"", "unknown value \"Medium\"",
          "Slow, Fast, Frantic"}},
        {"wrong value type",
         R"({"objects": [GOOD, {"name": "Bad", "components": [{"type": "Probe", "offset": [1, "two", 3]}]}]})",
         {"Broken.json", "object \"Bad\"", "field \"offset\"", "expected a vector [x, y, z]"}},
        {"wrong element type",
         R"({"objects": [GOOD, {"name": "Bad", "components": [{"type": "Probe", "numbers": [1, 2.5]}]}]})",
         {"Broken.json", "field \"numbers[1]\"", "expected an int, got 2.5"}},
        {"reference to a missing id",
         R"({"objects": [GOOD, {"name": "Bad", "components": [{"type": "Probe", "peer": {"ref": "ghost"}}]}]})",
         {"Broken.json", "object \"Bad\"", "field \"peer\"", "no object with id \"ghost\""}},
        {"component reference to an object without it",
         R"({"objects": [{"id": "bare", "name": "Bare"}, {"name": "Bad", "components": [{"type": "Probe", "peer": {"ref": "bare"}}]}]})",
         {"field \"peer\"", "object \"Bare\" has no Probe component"}},
        {"missing prefab",
         R"({"objects": [GOOD, {"prefab": "prefabs/Gone.json", "name": "Bad"}]})",
         {"Broken.json", "object \"Bad\"", "prefabs/Gone.json: cannot read the file"}},
        {"prefab outside the scenes",
         R"({"objects": [{"prefab": "../secret.json", "name": "Bad"}]})",
         {"object \"Bad\"", "relative path inside the scenes directory"}},
        {"binding without the argument its method needs",
         R"({"objects": [{"id": "b", "name": "Bad", "components": [{"type": "Probe",
             "onFire": [{"target": {"ref": "b", "component": "Probe"}, "method": "Add"}]}]}]})",
         {"field \"onFire[0]\"", "method \"Add\" of Probe needs an \"arg\""}},
        {"prefab that contains itself",
         R"({"objects": [{"prefab": "Loop.json", "name": "Bad"}]})",
         {"object \"Bad\"", "prefab \"Loop.json\" contains itself: Loop.json -> Loop.json"}},
        {"prefab that holds itself as a child",
         R"({"objects": [GOOD, {"prefab": "Squad.json", "name": "Bad"}]})",
         {"Squad.json: object \"Bad/GameObject\"",
          "prefab \"Squad.json\" contains itself: Squad.json -> Squad.json"}},
        {"prefabs that hold each other",
         R"({"objects": [GOOD, {"prefab": "Alpha.json"}]})",
         {"Beta.json: object \"Alpha/Beta/GameObject\"",
          "prefab \"Alpha.json\" contains itself: Alpha.json -> Beta.json -> Alpha.json"}},
        {"unknown object key",
         R"({"objects": [GOOD, {"name": "Bad", "postion": [0, 0, 0]}]})",
         {"object \"Bad\"", "unknown key \"postion\""}},
        {"id used twice",
         R"({"objects": [{"id": "x", "name": "A"}, {"id": "x", "name": "Bad"}]})",
         {"object \"Bad\"", "id \"x\" is used twice"}},
        {"not a scene", R"([1, 2])", {"Broken.json", "a scene is {\"objects\": [...]}"}},
    };
}

class SceneFaultTest : public SceneTest, public ::testing::WithParamInterface<Fault> {};

// A good scene is loaded and run first to give a baseline. Then the broken one is requested, and
// the object count, active scene, journal and Ticker are compared with what they were.
TEST_P(SceneFaultTest, FailsWithOneErrorAndLeavesTheOldSceneAsItWas) {
    // Ticker must be registered before Good.json is loaded, since that scene names it by class.
    engine::registerClass<Ticker>();
    write("Good.json", R"({"objects": [{"name": "Keep", "components": [{"type": "Ticker"}]}]})");
    const Fault& fault = GetParam();
    // These four prefabs are written for every fault, though just the cyclic rows refer to them.
    // Loop names itself as its own prefab, Squad holds itself as a child, and Alpha and Beta hold
    // each other.
    write("Loop.json", R"({"name": "Loop", "prefab": "Loop.json"})");
    write("Squad.json", R"({"name": "Squad", "children": [{"name": "Leader"}, {"prefab": "Squad.json"}]})");
    write("Alpha.json", R"({"name": "Alpha", "children": [{"prefab": "Beta.json"}]})");
    write("Beta.json", R"({"name": "Beta", "children": [{"prefab": "Alpha.json"}]})");
    if (fault.file) {
        std::string text = fault.file;
        // Only the first GOOD is replaced, and 4 is the marker's length. Rows without it skip the
        // replacement.
        if (auto at = text.find("GOOD"); at != std::string::npos) text.replace(at, 4, kGood);
        write("Broken.json", text);
    }
    ASSERT_TRUE(SceneManager::loadSceneNow("Good"));
    world_->runFrame();
    const size_t objects = world_->objectCount();
    // Log and journal are emptied after the good scene has started, so whatever they hold later
    // comes from the broken load.
    engine::Log::clear();
    journal().clear();

    SceneManager::LoadScene("Broken");
    world_->runFrame();

    const auto errs = errors();
    // This has to be an ASSERT, because the lines below read errs[0].
    ASSERT_EQ(errs.size(), 1u) << fault.kind;
    // rfind with position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(errs[0].rfind("cannot load scene \"Broken\": ", 0), 0u) << errs[0];
    for (const std::string& part : fault.mentions)
        EXPECT_NE(errs[0].find(part), std::string::npos)
            << fault.kind << ": \"" << part << "\" not in: " << errs[0];
    EXPECT_EQ(SceneManager::failedLoadCount(), 1);
    EXPECT_EQ(SceneManager::activeSceneName(), "Good");
    EXPECT_EQ(world_->loadedScenes().size(), 1u);
    EXPECT_FALSE(find("Fine"));
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty journal.
    EXPECT_TRUE(journal().empty()) << "no lifecycle call for the broken scene: " << journal().front();
    world_->runFrame();
    EXPECT_EQ(world_->objectCount(), objects);
    // Three frames ran after Good was loaded: one before the request, one with the failing load
    // and one after it. A count of 2 would mean the failed load cost the old scene an update.
    EXPECT_EQ(find("Keep")->getComponent<Ticker>()->frames, 3); // still updated
}

// A scene or prefab file that is a folder, a FIFO or unreadable fails the load at once with one
// error saying so: no abort, no wait for a writer.
TEST_F(SceneTest, AFileThatCannotBeReadFailsTheLoadSayingWhy) {
    // Broken is unreadable itself, while Holder is a readable scene whose prefab is not. Both must
    // fail in the same way.
    write("Holder.json", R"({"objects": [{"name": "Fine"}, {"prefab": "prefabs/Part.json"}]})");
    std::filesystem::create_directories(dir_ / "prefabs");
    for (const auto& bad : test_support::unreadableKinds())
        for (const char* file : {"Broken.json", "prefabs/Part.json"}) {
            bad.make(dir_ / file);
            // The first letter picks the scene that reaches the bad file: "Broken.json" gives
            // Broken and "prefabs/Part.json" gives Holder.
            const char* scene = file[0] == 'B' ? "Broken" : "Holder";
            engine::Log::clear();
            EXPECT_FALSE(SceneManager::loadSceneNow(scene)) << bad.kind;
            const auto errs = errors();
            ASSERT_EQ(errs.size(), 1u) << bad.kind;
            // The error must name the file that could not be read, so for Holder that is the
            // prefab's path and not the scene's.
            EXPECT_NE(errs[0].find(std::string(file) + ": cannot read the file: " + bad.reason),
                      std::string::npos)
                << errs[0];
            // remove_all is used because the bad file may be a folder, and the path must be free
            // before the next kind is made there.
            std::filesystem::remove_all(dir_ / file);
        }
}

// Nesting through "children" past the limit fails with one error before anything deep is built,
// whether loaded at once or on the worker thread; at the limit the scene loads and unloads.
TEST_F(SceneTest, DeepNestingLoadsUpToTheLimitAndFailsBeyondItWithOneError) {
    // Builds a chain with one object per level, so depth is also the number of objects. A depth of
    // 2 gives {"objects": [{"children": [{"children": []}]}]}.
    auto nested = [](size_t depth) {
        std::string text = R"({"objects": [)";
        for (size_t i = 0; i < depth; ++i) text += R"({"children": [)";
        for (size_t i = 0; i < depth; ++i) text += "]}";
        return text + "]}";
    };
    write("Deep.json", nested(40000));
    // Each level costs 16 bytes, 14 to open and 2 to close, so 40000 levels plus the 15 bytes
    // around them make 640,015 bytes, under the 1,048,576 allowed here. A file of modest size is
    // thus enough to reach the depth limit.
    ASSERT_LT(std::filesystem::file_size(dir_ / "Deep.json"), 1u << 20);
    write("AtLimit.json", nested(engine::SceneBuilder::MaxDepth));

    EXPECT_FALSE(SceneManager::loadSceneNow("Deep"));
    auto op = SceneManager::LoadSceneAsync("Deep");
    for (int i = 0; i < 1000 && !op->isDone(); ++i) world_->runFrame();
    EXPECT_TRUE(op->failed());
    const auto errs = errors();
    // One error from the immediate load and one from the asynchronous load.
    ASSERT_EQ(errs.size(), 2u);
    for (const std::string& e : errs)
        EXPECT_NE(e.find("Deep.json: object \"GameObject\": children nest more than 1000 levels deep"),
                  std::string::npos)
            << e;

    ASSERT_TRUE(SceneManager::loadSceneNow("AtLimit")) << SceneManager::lastError();
    EXPECT_EQ(world_->objectCount(), size_t{engine::SceneBuilder::MaxDepth});
    world_.reset(); // destroys the whole depth
}

// Short files that nest each other ten at a time expand past any memory: the load stops before
// building anything, with one error naming the innermost file past the cap, or the scene when
// only the whole passes it. A scene under the cap loads whole.
TEST_F(SceneTest, APrefabBombFailsWithOneErrorNamingTheFile) {
    // Bomb0 counts as 2, one object and one component. Each later level adds one object around ten
    // copies of the level below, so Bomb1 counts as 21 and Bomb2 as 211.
    write("prefabs/Bomb0.json", R"({"name": "Shard", "components": [{"type": "Probe"}]})");
    for (int level = 1; level <= 9; ++level) {
        std::string text = R"({"name": "Cluster", "children": [)";
        for (int i = 0; i < 10; ++i)
            text += std::string(i ? ", " : "") + R"({"prefab": "prefabs/Bomb)" + std::to_string(level - 1) +
                    R"(.json"})";
        write("prefabs/Bomb" + std::to_string(level) + ".json", text + "]}");
    }
    write("Bomb.json", R"({"objects": [{"name": "Fine"}, {"prefab": "prefabs/Bomb9.json"}]})");
    // 111,111 objects and 100,000 components each: five are past the cap together.
    std::string many = R"({"objects": [)";
    // One Bomb5 counts as 211,111 and stays under the cap, but five make 1,055,555. No single
    // prefab is at fault, so the error has to name Crowd.json.
    for (int i = 0; i < 5; ++i) many += std::string(i ? ", " : "") + R"({"prefab": "prefabs/Bomb5.json"})";
    write("Crowd.json", many + "]}");
    write("Small.json", R"({"objects": [{"prefab": "prefabs/Bomb3.json"}]})");

    // The cap is read from the constant so that the expected messages follow it. The prefabs'
    // sizes do not: a changed cap may move the first failure away from Bomb6, which counts as
    // 2,111,111.
    const std::string cap = std::to_string(engine::SceneSource::MaxObjectsAndComponents);
    const struct {
        const char* scene;
        std::string error;
    } cases[] = {
        {"Bomb", "cannot load scene \"Bomb\": prefabs/Bomb6.json: more than " + cap +
                     " objects and components once its prefabs are expanded, the most a scene may hold"},
        {"Crowd", "cannot load scene \"Crowd\": Crowd.json: more than " + cap + " objects and components"},
    };
    // Every case is loaded both ways, at once and asynchronously, so two errors with the same
    // beginning are expected.
    for (const auto& c : cases) {
        engine::Log::clear();
        EXPECT_FALSE(SceneManager::loadSceneNow(c.scene));
        auto op = SceneManager::LoadSceneAsync(c.scene);
        for (int i = 0; i < 100 && !op->isDone(); ++i) world_->runFrame();
        EXPECT_TRUE(op->failed());
        const auto errs = errors();
        ASSERT_EQ(errs.size(), 2u) << c.scene;
        for (const std::string& e : errs) EXPECT_EQ(e.rfind(c.error, 0), 0u) << e;
        // Fine stands before the bomb in its scene, so finding it would mean building had begun
        // before the size was checked.
        EXPECT_FALSE(find("Fine"));
    }

    ASSERT_TRUE(SceneManager::loadSceneNow("Small")) << SceneManager::lastError();
    // Bomb3 expands to 1 + 10 + 100 + 1000 = 1111 objects. Its 1000 Probe components count towards
    // the cap but not here.
    EXPECT_EQ(world_->objectCount(), 1111u);
}

INSTANTIATE_TEST_SUITE_P(Faults, SceneFaultTest, ::testing::ValuesIn(faults()),
                         [](const ::testing::TestParamInfo<Fault>& info) {
                             // GoogleTest accepts only letters, digits and underscores in a
                             // parameter's name and requires names to be unique, so "not a scene"
                             // becomes "notascene".
                             std::string name;
                             // The cast to unsigned char is needed because isalnum is undefined
                             // for negative values other than EOF.
                             for (char c : std::string(info.param.kind))
                                 if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                             return name;
                         });

} // namespace
} // namespace scene_test
