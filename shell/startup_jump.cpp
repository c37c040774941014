/*
 * Moves from logo to splash to main menu through two delayed calls made by name. The string passed
 * to invoke in start must equal the one registered in reflect.
 */
#include "shell/startup_jump.h"

#include "engine/scene/scene_manager.h"

namespace Vornhollow {

namespace {
// Used by both steps, so the two waits add up to 2 game seconds.
constexpr float kHandOverDelay = 1.0f; // game seconds
}

void logojump::start() {
    invoke("splashjum", kHandOverDelay);
}
void logojump::update() {
    engine::Time::setTimeScale(1);
}
void logojump::splashjum() {
    engine::SceneManager::LoadScene("SplashScreen");
}
void logojump::reflect(engine::ClassBuilder<logojump>& c) {
    c.method("splashjum", &logojump::splashjum);
}

void splashjump::start() {
    invoke("splashjum", kHandOverDelay);
}
void splashjump::update() {
    engine::Time::setTimeScale(1);
}
void splashjump::splashjum() {
    engine::SceneManager::LoadScene("MainMenu");
}
void splashjump::reflect(engine::ClassBuilder<splashjump>& c) {
    c.method("splashjum", &splashjump::splashjum);
}

} // namespace Vornhollow
