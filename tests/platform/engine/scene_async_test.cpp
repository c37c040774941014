// Asynchronous loading: parsed off the main thread, built over frames, the old scene running
// until the new one is done, and a routine waiting on the operation.
#include "scene_fixture.h"
#include "support/wait_until.h"

namespace scene_test {
namespace {

using engine::SceneManager;

// Object i is named "N" followed by i and carries one Probe whose count is i, so N99 must end up
// holding 99. The comma goes in front of every object but the first. The text has to end in "]}",
// because the failed-load test inserts one more object just before those two characters.
std::string manyObjects(int count) {
    std::string text = R"({"objects": [)";
    for (int i = 0; i < count; ++i)
        text += std::string(i ? "," : "") + R"({"name": "N)" + std::to_string(i) +
                R"(", "components": [{"type": "Probe", "count": )" + std::to_string(i) + "}]}";
    return text + "]}";
}

// Starts a load when it starts and waits on it, as the menu framework's loading routine does.
class Loader : public engine::Behaviour {
    VH_COMPONENT(Loader, engine::Behaviour)
public:
    // Null until the routine first runs, so a test checks it before using it. It is assigned
    // before the wait, which lets the test follow the same operation from outside.
    std::shared_ptr<engine::AsyncOperation> op;
    int resumedAtFrame = -1;

protected:
    void start() override { startRoutine(load()); }

private:
    engine::Routine load() {
        op = SceneManager::LoadSceneAsync("Big");
        // A named awaitable: GCC 12 destroys a capturing lambda made inside co_await twice.
        engine::WaitUntil done([waitOn = op] { return waitOn->isDone(); });
        // The condition holds its own copy of the shared pointer, so the operation lives as long
        // as the wait does, whatever happens to the op member.
        co_await done;
        resumedAtFrame = engine::Time::frameCount();
    }
};

class SceneAsyncTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        engine::registerClass<Loader>();
        // A small budget keeps the load of Big going for several frames, which the tests need to
        // observe the state in between.
        SceneManager::setAsyncWorkPerFrame(50);
        // Manager has to outlive its scene, since the first test still reads the Loader after Big
        // has become active. OldThing has no Keeper and must be gone by then.
        write("Old.json", R"({"objects": [{"name": "OldThing", "components": [{"type": "Probe"}]},
                                          {"name": "Manager", "components": [{"type": "Keeper"}, {"type": "Loader"}]}]})");
        write("Big.json", manyObjects(100)); // 100 objects + 200 units of components: 7 frames at 50
    }
};

TEST_F(SceneAsyncTest, TheOldSceneRunsUntilTheNewOneIsCompleteThenTheRoutineResumes) {
    ASSERT_TRUE(SceneManager::loadSceneNow("Old"));
    auto* loader = find("Manager")->getComponent<Loader>();
    world_->runFrame(); // start: the load begins
    ASSERT_TRUE(loader->op);
    // Progress may stand still for a frame but must not fall, hence the comparison with the
    // previous value.
    float last = loader->op->progress();
    int frames = 1;
    // The bound of 100 frames turns a load that never finishes into a failed assertion instead of
    // a hang.
    while (!loader->op->isDone() && frames < 100) {
        EXPECT_TRUE(find("OldThing")) << "frame " << frames;
        EXPECT_FALSE(find("N0")) << "objects of a scene being built are not found by path";
        EXPECT_EQ(SceneManager::activeSceneName(), "Old");
        world_->runFrame();
        ++frames;
        EXPECT_GE(loader->op->progress(), last);
        last = loader->op->progress();
    }
    ASSERT_TRUE(loader->op->isDone());
    EXPECT_GT(frames, 5) << "the work is spread over frames";
    EXPECT_FALSE(loader->op->failed());
    EXPECT_FLOAT_EQ(loader->op->progress(), 1.0f);
    EXPECT_EQ(SceneManager::activeSceneName(), "Big");
    EXPECT_FALSE(find("OldThing"));
    EXPECT_EQ(probe("N99")->count, 99);
    // No frame runs between the end of the loop and this check, so equality means the routine
    // resumed in the very frame that completed the load.
    EXPECT_EQ(loader->resumedAtFrame, engine::Time::frameCount()); // the frame the load completed
    // Every object woke once the whole scene existed.
    EXPECT_EQ(std::count_if(journal().begin(), journal().end(),
                            [](const std::string& l) { return l.rfind("awake N", 0) == 0; }),
              100);
}

TEST_F(SceneAsyncTest, AFailedLoadLeavesTheOldSceneAndNothingOfTheNewOne) {
    std::string text = manyObjects(100);
    // Position size() - 2 lies before the closing "]}", so the faulty object becomes the 101st,
    // behind all the good ones.
    text.insert(text.size() - 2, R"(, {"name": "Last", "components": [{"type": "Nope"}]})");
    write("Big.json", text);
    ASSERT_TRUE(SceneManager::loadSceneNow("Old"));
    const size_t objects = world_->objectCount();
    auto* loader = find("Manager")->getComponent<Loader>();
    // The operation is tested for null first because Loader creates it only once a frame has
    // started it.
    for (int i = 0; i < 100 && !(loader->op && loader->op->isDone()); ++i) world_->runFrame();
    ASSERT_TRUE(loader->op && loader->op->isDone());
    EXPECT_TRUE(loader->op->failed());
    EXPECT_EQ(SceneManager::activeSceneName(), "Old");
    EXPECT_TRUE(find("OldThing"));
    EXPECT_EQ(world_->loadedScenes().size(), 1u);
    // The count is compared one frame later, so cleanup need not be finished within the failing
    // frame.
    world_->runFrame();
    EXPECT_EQ(world_->objectCount(), objects);
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_NE(errors()[0].find("unknown class \"Nope\""), std::string::npos) << errors()[0];
}

TEST_F(SceneAsyncTest, AMissingSceneFailsAtOnce) {
    // A path that leaves the scenes directory is refused before any frame runs, while the
    // well-formed name "Absent" is given one frame to fail.
    auto op = SceneManager::LoadSceneAsync("../Elsewhere");
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(op->failed());
    op = SceneManager::LoadSceneAsync("Absent");
    world_->runFrame();
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(op->failed());
    EXPECT_NE(SceneManager::lastError().find("Absent.json: cannot read the file"), std::string::npos);
}

TEST_F(SceneAsyncTest, TheWorldCanGoWhileALoadIsInProgress) {
    auto op = SceneManager::LoadSceneAsync("Big");
    world_->runFrame();
    EXPECT_FALSE(op->isDone());
    // Destroying the world must end the operation as failed, or a holder polling isDone() would
    // wait forever.
    world_.reset();
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(op->failed());
    world_ = std::make_unique<engine::World>();
}

TEST_F(SceneAsyncTest, WithoutWaitingForTheParseTheLoadStillCompletes) {
    SceneManager::setReproducibleAsync(false);
    auto op = SceneManager::LoadSceneAsync("Big");
    // The parse now takes an unknown number of frames, so the test runs frames until the condition
    // holds instead of counting them.
    EXPECT_TRUE(test_support::waitUntil([&] { return op->isDone(); }, [&] { world_->runFrame(); }));
    EXPECT_EQ(SceneManager::activeSceneName(), "Big");
}

} // namespace
} // namespace scene_test
