/*
 * Runs the level as a single routine that hides the jeep, aims the camera after a pause and waits
 * for Next.
 */
#include "mission/story/level2_story.h"

#include "shell/scene_objects.h"

namespace Vornhollow {

engine::Routine Level2Story::TaskList() {
    setActive(Jeep, false);
    co_await engine::WaitForSeconds(0.1f);
    if (!s) s = mainCameraFollow(); // the camera may wake after the level object
    follow(s, Jeep);
    // A task finished during the pause above is not lost: Next is already set and the wait ends.
    co_await engine::WaitUntil([this] { return Next; });
    Next = false;
    completeLevel();
}

void Level2Story::reflect(engine::ClassBuilder<Level2Story>& c) {
    c.field("Jeep", &Level2Story::Jeep)
        .field("TraillerTruck", &Level2Story::TraillerTruck)
        .field("StaticTrailer", &Level2Story::StaticTrailer)
        .field("Task1", &Level2Story::Task1);
}

} // namespace Vornhollow
