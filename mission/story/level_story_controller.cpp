/*
 * Gives the stories their shared machinery: starting the task list, aiming the chase camera and
 * announcing completion. StartStory() runs whichever TaskList() the derived class supplies.
 */
#include "mission/story/level_story_controller.h"

#include "render/camera.h"
#include "shell/levels/game_manager.h"

namespace Vornhollow {

void LevelStoryController::StartStory() {
    startRoutine(TaskList());
}

engine::Routine LevelStoryController::TaskList() {
    co_await engine::WaitForSeconds(0.1f);
}

engine::Ref<fpskit::FollowCamera> LevelStoryController::mainCameraFollow() {
    engine::Camera* camera = engine::Camera::main();
    // A missing main camera and a camera without the component both give an empty reference, which
    // callers can test and look up again later.
    return engine::Ref<fpskit::FollowCamera>(camera ? camera->getComponent<fpskit::FollowCamera>() : nullptr);
}

void LevelStoryController::follow(const engine::Ref<fpskit::FollowCamera>& camera,
                                  const engine::Ref<engine::GameObject>& object) {
    fpskit::FollowCamera* follower = camera.get();
    if (!follower) return;
    engine::GameObject* target = object.get();
    // A missing object clears the target, so the camera does not keep chasing the previous one.
    follower->target = target ? &target->transform() : nullptr;
}

void LevelStoryController::completeLevel() {
    // Without the manager nothing is broadcast, so the failure is logged as an error.
    if (GameManager* events = GameManager::Instance())
        events->LevelComplete();
    else
        engine::Log::error("LevelStoryController: no GameManager to announce the level's completion");
}

void LevelStoryController::reflect(engine::ClassBuilder<LevelStoryController>& c) {
    c.field("Next", &LevelStoryController::Next)
        .method("StartStory", &LevelStoryController::StartStory)
        .method("NextTask", &LevelStoryController::NextTask);
}

} // namespace Vornhollow
