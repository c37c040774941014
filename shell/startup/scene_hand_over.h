#pragma once
// The steps the start-up and cut-scene hand-overs share. From its start a hand-over forces the
// time scale back to 1 every frame, so its delay runs whatever the previous scene left behind;
// `delay` game seconds later it loads the next scene through its registered method (the
// method's own name, which a scene may also bind). A cut-scene hides the HUD (the active object
// tagged "hudtg") meanwhile and shows it again just before the load.

#include "engine/engine.h"

namespace Vornhollow {

struct HandOverSteps {
    float delay; // game seconds
    const char* nextScene;
    const char* method; // the registered name of the hand-over
    bool hidesHud;
};

class SceneHandOver : public engine::Behaviour {
    VH_COMPONENT(SceneHandOver, engine::Behaviour)
public:
    const HandOverSteps& steps() const { return steps_; }
    // The hand-over at once rather than when its delay ends (a cut-scene's SKIP): the same steps,
    // and the delayed one no longer comes. Once only.
    void handOverNow();

protected:
    explicit SceneHandOver(const HandOverSteps& steps) : steps_(steps) {}
    void start() override;
    void update() override;
    // Shows the HUD again (when it was hidden) and loads the next scene.
    void handOver();

private:
    HandOverSteps steps_;
    engine::Ref<engine::GameObject> hudof;
    bool handedOver_ = false;
};

} // namespace Vornhollow
