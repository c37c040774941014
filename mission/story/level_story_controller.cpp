/*
 * Starts a story's task list and holds the steps stories share: finding the chase camera, aiming
 * it and announcing the level's completion. StartStory runs whatever TaskList the derived class
 * supplies, as a routine on this component. The helpers are static and keep no state, so the
 * caller holds the camera reference from mainCameraFollow and hands it to follow.
 */
#include "mission/story/level_story_controller.h"

#include "mission/referee/game_master.h"
#include "mission/referee/hud_menu_controller.h"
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
    return engine::Ref<fpskit::FollowCamera>(camera ? camera->getComponent<fpskit::FollowCamera>() : nullptr);
}

void LevelStoryController::follow(const engine::Ref<fpskit::FollowCamera>& camera,
                                  const engine::Ref<engine::GameObject>& object) {
    fpskit::FollowCamera* follower = camera.get();
    if (!follower) return;
    engine::GameObject* target = object.get();
    // A missing object clears the target, so the camera is not left pointed at the previous one.
    follower->target = target ? &target->transform() : nullptr;
}

void LevelStoryController::completeLevel() {
    GameManager* events = GameManager::Instance();
    // Without the bus it ends here, and the HUD is not told directly either.
    if (!events) {
        engine::Log::error("LevelStoryController: no GameManager to announce the level's completion");
        return;
    }
    events->LevelComplete();
    // The bus reaches only an active HUD: hidden on its way to the pause screen, it is told as
    // the referee tells it. Told twice, it shows the screen once.
    if (GameMaster* referee = engine::World::current()->findFirst<GameMaster>())
        if (HudMenuController* hud = referee->hud()) hud->OnLevelComplete();
}

void LevelStoryController::reflect(engine::ClassBuilder<LevelStoryController>& c) {
    c.field("Next", &LevelStoryController::Next)
        .method("StartStory", &LevelStoryController::StartStory)
        .method("NextTask", &LevelStoryController::NextTask);
}

} // namespace Vornhollow
