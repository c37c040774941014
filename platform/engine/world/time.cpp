#include "engine/world/time.h"

namespace engine {

Clock& clock() {
    static Clock state;
    return state;
}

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
    if (step > 0) clock().fixedDeltaTime = step;
}
float Time::timeScale() {
    return clock().timeScale;
}
void Time::setTimeScale(float scale) {
    clock().timeScale = scale > 0 ? scale : 0.0f;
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
