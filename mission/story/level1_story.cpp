/*
 * Runs the level as a single routine: set the scene, wait for Next, then announce completion.
 */
#include "mission/story/level1_story.h"

#include "shell/scene_objects.h"

namespace Vornhollow {

engine::Routine Level1Story::TaskList() {
    setActive(Jeep, true);
    if (!s) s = mainCameraFollow(); // the camera may wake after the level object
    // If the second lookup also found no camera, this does nothing and the story carries on.
    follow(s, Jeep);
    setActive(HUD, true);
    co_await engine::WaitUntil([this] { return Next; });
    Next = false;
    setActive(HUD, false);
    completeLevel();
}

void Level1Story::reflect(engine::ClassBuilder<Level1Story>& c) {
    c.field("Jeep", &Level1Story::Jeep)
        .field("startingPoint", &Level1Story::startingPoint)
        .field("HUD", &Level1Story::HUD);
}

} // namespace Vornhollow
