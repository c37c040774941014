#pragma once
// The base of every story: a task list run as a routine, and the flag `Next` that says the
// task being waited for is done. `Next` is set by NextTask and cleared by the step that
// consumed it; one raised before the story waits for it satisfies the next wait at once.

#include "engine/engine.h"
#include "fpskit/follow_camera.h"

namespace Vornhollow {

class LevelStoryController : public engine::Behaviour {
    VH_COMPONENT(LevelStoryController, engine::Behaviour)
public:
    bool Next = false;

    // Starts TaskList() on this component.
    void StartStory();
    virtual void NextTask() { Next = true; }
    // The base story waits 0.1 s of game time and ends.
    virtual engine::Routine TaskList();

    static void reflect(engine::ClassBuilder<LevelStoryController>& c);

protected:
    // The chase camera on the main camera's object, or none.
    static engine::Ref<fpskit::FollowCamera> mainCameraFollow();
    // Points the chase camera at `object` (both may be missing).
    static void follow(const engine::Ref<fpskit::FollowCamera>& camera,
                       const engine::Ref<engine::GameObject>& object);
    // Broadcasts the level's completion on the level-event bus, and tells the HUD even when it is
    // hidden at that moment.
    static void completeLevel();
};

} // namespace Vornhollow
