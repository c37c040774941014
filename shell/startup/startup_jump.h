#pragma once
// The start-up chain: the logo scene hands over to "SplashScreen" one second after it starts,
// which hands over to "MainMenu" one second later (the steps are SceneHandOver's).

#include "shell/startup/scene_hand_over.h"

namespace Vornhollow {

class logojump : public SceneHandOver {
    VH_COMPONENT(logojump, SceneHandOver)
public:
    static constexpr HandOverSteps Steps{1.0f, "SplashScreen", "splashjum", false};
    logojump() : SceneHandOver(Steps) {}
    void splashjum() { handOver(); }
    static void reflect(engine::ClassBuilder<logojump>& c);
};

class splashjump : public SceneHandOver {
    VH_COMPONENT(splashjump, SceneHandOver)
public:
    static constexpr HandOverSteps Steps{1.0f, "MainMenu", "splashjum", false};
    splashjump() : SceneHandOver(Steps) {}
    void splashjum() { handOver(); }
    static void reflect(engine::ClassBuilder<splashjump>& c);
};

} // namespace Vornhollow
