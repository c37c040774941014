#pragma once
// The cut-scenes in front of the three map scenes. Each hides the HUD for the cut-scene's
// length in game time, shows it again and loads the map's game scene (the steps are
// SceneHandOver's).

#include "shell/startup/scene_hand_over.h"

namespace Vornhollow {

// 20 game seconds, then "MyGameScene1".
class offcutscene : public SceneHandOver {
    VH_COMPONENT(offcutscene, SceneHandOver)
public:
    static constexpr HandOverSteps Steps{20.0f, "MyGameScene1", "splashjumcut", true};
    offcutscene() : SceneHandOver(Steps) {}
    void splashjumcut() { handOver(); }
    static void reflect(engine::ClassBuilder<offcutscene>& c);
};

// 25 game seconds, then "MyGameScene2".
class newsceneon : public SceneHandOver {
    VH_COMPONENT(newsceneon, SceneHandOver)
public:
    static constexpr HandOverSteps Steps{25.0f, "MyGameScene2", "splashjumcut", true};
    newsceneon() : SceneHandOver(Steps) {}
    void splashjumcut() { handOver(); }
    static void reflect(engine::ClassBuilder<newsceneon>& c);
};

// 30 game seconds, then "MyGameScene3".
class movenew : public SceneHandOver {
    VH_COMPONENT(movenew, SceneHandOver)
public:
    static constexpr HandOverSteps Steps{30.0f, "MyGameScene3", "splashjumcut", true};
    movenew() : SceneHandOver(Steps) {}
    void splashjumcut() { handOver(); }
    static void reflect(engine::ClassBuilder<movenew>& c);
};

} // namespace Vornhollow
