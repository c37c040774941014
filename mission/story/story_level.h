#pragma once
// A scripted level: on level start it starts the story on its own object (if there is one),
// and passes each task-complete event to it. A story that completes the level records the
// same unlocks as a won mission, so finishing it opens the next level even while enemies
// remain (the referee's own rule would not fire then).

#include "mission/story/level_story_controller.h"
#include "shell/levels/level.h"

namespace Vornhollow {

class StoryLevel : public Level {
    VH_COMPONENT(StoryLevel, Level)
public:
    void OnLevelStart() override;
    void OnLevelComplete() override;
    void OnTaskComplete() override;

    static void reflect(engine::ClassBuilder<StoryLevel>&) {}

protected:
    void onEnable() override;

private:
    engine::Ref<LevelStoryController> storyController;
};

} // namespace Vornhollow
