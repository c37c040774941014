#include "shell/startup/scene_hand_over.h"

#include "engine/scene/scene_manager.h"
#include "shell/scene_objects.h"

namespace Vornhollow {

void SceneHandOver::start() {
    if (steps_.hidesHud) {
        // Without a HUD the cut-scene still ends on time rather than holding the player in it.
        if (engine::GameObject* hud = engine::World::current()->findWithTag("hudtg")) {
            hudof = hud;
            hud->setActive(false);
        } else {
            engine::Log::warning(type().name() + " on " + gameObject()->path() +
                                 ": no active object tagged \"hudtg\" to hide");
        }
    }
    invoke(steps_.method, steps_.delay);
}

void SceneHandOver::update() {
    engine::Time::setTimeScale(1);
}

void SceneHandOver::handOverNow() {
    cancelInvoke(steps_.method);
    handOver();
}

void SceneHandOver::handOver() {
    if (handedOver_) return; // a skip and the delay's end in one frame load once
    handedOver_ = true;
    if (steps_.hidesHud) setActive(hudof, true);
    engine::SceneManager::LoadScene(steps_.nextScene);
}

} // namespace Vornhollow
