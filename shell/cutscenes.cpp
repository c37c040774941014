/*
 * Runs three cut-scenes through one pair of helpers; they differ only in length and in the scene
 * that follows. start hides the HUD and schedules splashjumcut, which shows the HUD again and
 * loads the game scene. In between, update holds the time scale at 1, because the delay counts
 * game time and would not run out while the game is frozen.
 */
#include "shell/cutscenes.h"

#include "engine/scene/scene_manager.h"
#include "shell/scene_objects.h"

namespace Vornhollow {

namespace {
// Hides the HUD and schedules the hand-over. Without a HUD the cut-scene still ends on time
// rather than holding the player in it for good.
void beginCutscene(engine::Behaviour& self, engine::Ref<engine::GameObject>& hudof, float seconds) {
    engine::GameObject* hud = engine::World::current()->findWithTag("hudtg");
    if (hud) {
        // Kept because the tag lookup finds active objects only, so the HUD could not be found
        // that way once hidden.
        hudof = hud;
        hud->setActive(false);
    } else {
        engine::Log::warning(self.type().name() + " on " + self.gameObject()->path() +
                             ": no active object tagged \"hudtg\" to hide");
    }
    // The string must match the name under which each cut-scene class registers its method in
    // reflect.
    self.invoke("splashjumcut", seconds);
}

void endCutscene(const engine::Ref<engine::GameObject>& hudof, const char* scene) {
    setActive(hudof, true);
    engine::SceneManager::LoadScene(scene);
}
} // namespace

void offcutscene::start() {
    beginCutscene(*this, hudof, 20);
}
void offcutscene::update() {
    engine::Time::setTimeScale(1);
}
void offcutscene::splashjumcut() {
    endCutscene(hudof, "MyGameScene1");
}
void offcutscene::reflect(engine::ClassBuilder<offcutscene>& c) {
    c.method("splashjumcut", &offcutscene::splashjumcut);
}

void newsceneon::start() {
    beginCutscene(*this, hudof, 25);
}
void newsceneon::update() {
    engine::Time::setTimeScale(1);
}
void newsceneon::splashjumcut() {
    endCutscene(hudof, "MyGameScene2");
}
void newsceneon::reflect(engine::ClassBuilder<newsceneon>& c) {
    c.method("splashjumcut", &newsceneon::splashjumcut);
}

void movenew::start() {
    beginCutscene(*this, hudof, 30);
}
void movenew::update() {
    engine::Time::setTimeScale(1);
}
void movenew::splashjumcut() {
    endCutscene(hudof, "MyGameScene3");
}
void movenew::reflect(engine::ClassBuilder<movenew>& c) {
    c.method("splashjumcut", &movenew::splashjumcut);
}

} // namespace Vornhollow
