#pragma once
// A story: the jeep is hidden, and a moment later the camera chases it; when the task is done
// the level is complete.

#include "mission/story/level_story_controller.h"

namespace Vornhollow {

class Level2Story : public LevelStoryController {
    VH_COMPONENT(Level2Story, LevelStoryController)
public:
    engine::Ref<engine::GameObject> Jeep;
    engine::Ref<engine::GameObject> TraillerTruck; // scene references, not used by the task list
    engine::Ref<engine::GameObject> StaticTrailer;
    engine::Ref<engine::GameObject> Task1;

    engine::Routine TaskList() override;

    static void reflect(engine::ClassBuilder<Level2Story>& c);

protected:
    void onEnable() override { s = mainCameraFollow(); }

private:
    engine::Ref<fpskit::FollowCamera> s;
};

} // namespace Vornhollow
