#pragma once
// The cut-scenes in front of the three map scenes. Each hides the HUD (the active object
// tagged "hudtg") for the cut-scene's length in game time, shows it again and loads the map's
// game scene. They force the time scale back to 1 every frame.

#include "engine/engine.h"

namespace Vornhollow {

// 20 game seconds, then "MyGameScene1".
class offcutscene : public engine::Behaviour {
    VH_COMPONENT(offcutscene, engine::Behaviour)
public:
    void splashjumcut();
    static void reflect(engine::ClassBuilder<offcutscene>& c);

protected:
    void start() override;
    void update() override;

private:
    engine::Ref<engine::GameObject> hudof;
};

// 25 game seconds, then "MyGameScene2".
class newsceneon : public engine::Behaviour {
    VH_COMPONENT(newsceneon, engine::Behaviour)
public:
    void splashjumcut();
    static void reflect(engine::ClassBuilder<newsceneon>& c);

protected:
    void start() override;
    void update() override;

private:
    engine::Ref<engine::GameObject> hudof;
};

// 30 game seconds, then "MyGameScene3".
class movenew : public engine::Behaviour {
    VH_COMPONENT(movenew, engine::Behaviour)
public:
    void splashjumcut();
    static void reflect(engine::ClassBuilder<movenew>& c);

protected:
    void start() override;
    void update() override;

private:
    engine::Ref<engine::GameObject> hudof;
};

} // namespace Vornhollow
