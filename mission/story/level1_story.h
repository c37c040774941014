#pragma once
// A story: the jeep appears and the camera chases it while the story's HUD panel shows; when
// the task is done the panel hides and the level is complete.

#include "mission/story/level_story_controller.h"

namespace Vornhollow {

class Level1Story : public LevelStoryController {
    VH_COMPONENT(Level1Story, LevelStoryController)
public:
    engine::Ref<engine::GameObject> Jeep;
    engine::Ref<engine::GameObject> startingPoint; // scene reference, not used by the task list
    engine::Ref<engine::GameObject> HUD;

    engine::Routine TaskList() override;

    static void reflect(engine::ClassBuilder<Level1Story>& c);

protected:
    void onEnable() override { s = mainCameraFollow(); }

private:
    engine::Ref<fpskit::FollowCamera> s;
};

} // namespace Vornhollow
