/*
 * Looks up the current world's clock on each call and narrows its double times to float. Readers
 * fall back to a default clock when there is no world; the setters then do nothing.
 */
#include "engine/world/time.h"

#include "engine/world/world.h"

namespace engine {

namespace {
// The current world's clock, for reading.
const Clock& clock() {
    // Holds the defaults of Clock: times of 0, but a time scale of 1 and a fixed step of 0.02.
    static const Clock none;
    const World* world = World::current();
    return world ? world->clock() : none;
}
// The current world's clock, for the settings; null without a world.
Clock* settable() {
    World* world = World::current();
    return world ? &world->clock() : nullptr;
}
} // namespace

float Time::time() {
    return static_cast<float>(clock().inFixedStep ? clock().fixedTime : clock().time);
}
float Time::deltaTime() {
    return clock().deltaTime;
}
float Time::unscaledTime() {
    return static_cast<float>(clock().unscaledTime);
}
float Time::unscaledDeltaTime() {
    return clock().unscaledDeltaTime;
}
float Time::smoothDeltaTime() {
    return clock().smoothDeltaTime;
}
float Time::fixedTime() {
    return static_cast<float>(clock().fixedTime);
}
float Time::fixedDeltaTime() {
    return clock().fixedDeltaTime;
}
void Time::setFixedDeltaTime(float step) {
    Clock* c = settable();
    // World::runFixedSteps adds this step until it catches up with game time, so a step of 0 would
    // never end.
    if (c && step > 0) c->fixedDeltaTime = step;
}
float Time::timeScale() {
    return clock().timeScale;
}
void Time::setTimeScale(float scale) {
    // NaN fails the comparison too and becomes 0.
    if (Clock* c = settable()) c->timeScale = scale > 0 ? scale : 0.0f;
}
int Time::frameCount() {
    return clock().frameCount;
}
bool Time::inFixedStep() {
    return clock().inFixedStep;
}
float Time::maximumDeltaTime() {
    return clock().maximumDeltaTime;
}

} // namespace engine
