/*
 * Registers both start-up hand-overs under Steps.method, the name SceneHandOver::start later
 * invokes.
 */
#include "shell/startup/startup_jump.h"

namespace Vornhollow {

void logojump::reflect(engine::ClassBuilder<logojump>& c) {
    c.method(Steps.method, &logojump::splashjum);
}

void splashjump::reflect(engine::ClassBuilder<splashjump>& c) {
    c.method(Steps.method, &splashjump::splashjum);
}

} // namespace Vornhollow
