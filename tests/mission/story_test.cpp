/*
 * Drives two level stories with the start and task events, then checks the jeep, the panel, the
 * camera's target and the count of completions. The fixture supplies the event source, the counter
 * and a tagged follow camera. A test builds an inactive level and fills in its fields, and start()
 * then wakes it and sends the start event. A task event sets the story's Next flag, directly or
 * through a trigger zone, and frames must run before the story acts on it.
 */
#include "mission/story/level1_story.h"
#include "mission/story/level2_story.h"
#include "mission/story/story_level.h"
#include "mission/story/task_complete_broadcaster.h"
#include "mission_fixture.h"
#include "physics/physics.h"
#include "render/camera.h"

namespace Vornhollow::testing {

namespace {
// Counts the level completions the bus delivers.
class CompletionCounter : public GameController {
    VH_COMPONENT(CompletionCounter, GameController)
public:
    int completes = 0;
    void OnLevelComplete() override { ++completes; }
};
} // namespace

class Story : public MissionTest {
protected:
    void SetUp() override {
        MissionTest::SetUp();
        engine::registerClass<CompletionCounter>();
        events = add<GameManager>("GameManager");
        counter = add<CompletionCounter>("Counter");
        engine::GameObject* camera = object("Camera");
        camera->setTag("MainCamera");
        camera->addComponent<engine::Camera>();
        follow = camera->addComponent<fpskit::FollowCamera>();
    }
    // A level object holding story T, inactive until start().
    template <class T> T* level() {
        // Inactive, so a test can still set fields such as HUD after this returns and before the
        // story wakes.
        engine::GameObject* o = object("Level", nullptr, false);
        T* story = o->addComponent<T>();
        o->addComponent<StoryLevel>();
        jeep = object("Jeep", o, false);
        story->Jeep = jeep;
        return story;
    }
    void start(engine::Component* story) {
        story->gameObject()->setActive(true);
        events->LevelStart();
    }
    GameManager* events = nullptr;
    CompletionCounter* counter = nullptr;
    fpskit::FollowCamera* follow = nullptr;
    engine::GameObject* jeep = nullptr;
};

TEST_F(Story, Level1ShowsTheJeepAndPanelAndCompletesWhenTheTaskIsDone) {
    auto* story = level<Level1Story>();
    engine::GameObject* panel = object("Panel", story->gameObject(), false);
    story->HUD = panel;
    DataCentre::BaseID = 1;
    // The unlock checked below is entry 4 + 1 = 5 of UnlockLevel1.
    DataCentre::CurrentLevel = 4;
    start(story);
    EXPECT_TRUE(jeep->activeSelf());
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(follow->target.get(), &jeep->transform());
    world->runFrames(5);
    EXPECT_EQ(counter->completes, 0);
    events->TaskCompleted();
    world->runFrame();
    EXPECT_FALSE(panel->activeSelf());
    // Back to false: the story used up the flag that the task had set.
    EXPECT_FALSE(story->Next);
    EXPECT_EQ(counter->completes, 1);
    EXPECT_TRUE(DataCentre::UnlockLevel1[5]) << "a finished story opens the next level";
    // Nothing waits any more: a later task sets Next and nothing else happens.
    events->TaskCompleted();
    world->runFrames(3);
    EXPECT_TRUE(story->Next);
    EXPECT_EQ(counter->completes, 1);
}

TEST_F(Story, Level2TakesATaskDoneDuringItsFirstTenthOfASecond) {
    auto* story = level<Level2Story>();
    // Shown beforehand, so the check after start() proves that starting hides it.
    jeep->setActive(true);
    start(story);
    EXPECT_FALSE(jeep->activeSelf());
    // No frame has run yet, so the task falls inside the opening wait. Next is a flag and not a
    // count: it holds the task until the wait is over.
    events->TaskCompleted();
    events->TaskCompleted(); // a second entry changes nothing
    EXPECT_TRUE(story->Next);
    EXPECT_EQ(follow->target.get(), nullptr);
    world->runFor(0.3f);
    EXPECT_EQ(follow->target.get(), &jeep->transform());
    EXPECT_EQ(counter->completes, 1);
}

TEST_F(Story, ALevelWithoutAStoryIgnoresStartAndTasks) {
    engine::GameObject* o = object("Level");
    o->addComponent<StoryLevel>();
    events->LevelStart();
    events->TaskCompleted();
    world->runFrames(3);
    EXPECT_EQ(counter->completes, 0);
}

TEST_F(Story, TheGoalAnnouncesEveryEntryOfItsTagOnly) {
    auto* story = level<Level1Story>();
    start(story);
    engine::GameObject* goal = object("Goal");
    goal->addComponent<engine::BoxCollider>()->isTrigger = true;
    goal->addComponent<TaskCompleteBroadCaster>()->PlayerTag = "Player";
    engine::GameObject* walker = object("Walker");
    walker->addComponent<engine::SphereCollider>();
    auto* body = walker->addComponent<engine::Rigidbody>();
    body->isKinematic = true;
    body->useGravity = false;
    // One entry and one exit. A visit ends 50 units away, so the next one is a new entry, and the
    // frames after a move let physics notice it.
    auto visit = [&] {
        walker->transform().setPosition({0, 0, 0});
        world->runFrames(2);
        walker->transform().setPosition({50, 0, 0});
        world->runFrames(2);
    };
    // Moves off the goal while untagged, so an overlap from its creation is over before the
    // visits.
    walker->transform().setPosition({50, 0, 0});
    world->runFrames(2);
    walker->setTag("Enemy");
    visit();
    EXPECT_EQ(counter->completes, 0);
    walker->setTag("Player");
    visit();
    EXPECT_EQ(counter->completes, 1);
    // The story has finished and no longer clears Next, so the flag stays up once the goal
    // announces again.
    visit();
    EXPECT_TRUE(story->Next) << "still armed: the second entry announced again";
}

} // namespace Vornhollow::testing
