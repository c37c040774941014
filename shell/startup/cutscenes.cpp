/*
 * Registers each cut-scene's hand-over under Steps.method, the same string SceneHandOver::start
 * gives to invoke, so the two names cannot drift apart.
 */
#include "shell/startup/cutscenes.h"

namespace Vornhollow {

void offcutscene::reflect(engine::ClassBuilder<offcutscene>& c) {
    c.method(Steps.method, &offcutscene::splashjumcut);
}

void newsceneon::reflect(engine::ClassBuilder<newsceneon>& c) {
    c.method(Steps.method, &newsceneon::splashjumcut);
}

void movenew::reflect(engine::ClassBuilder<movenew>& c) {
    c.method(Steps.method, &movenew::splashjumcut);
}

} // namespace Vornhollow
