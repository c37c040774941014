#pragma once
// A SKIP button on a cut-scene, of ours: hidden for the first second, then shown; pressed, it
// runs the scene's hand-over at once (SceneHandOver::handOverNow), the same steps as at the
// cut-scene's end. Left alone, the cut-scene keeps its own timing.
//   {"type": "CutsceneSkip", "button": {"ref": "skip"}}
// on the cut-scene's object, the button's onClick bound to its Skip.

#include "engine/engine.h"

namespace Vornhollow {

class CutsceneSkip : public engine::Behaviour {
    VH_COMPONENT(CutsceneSkip, engine::Behaviour)
public:
    engine::Ref<engine::GameObject> button;
    float showAfter = 1; // seconds of real time

    void Skip();

    static void reflect(engine::ClassBuilder<CutsceneSkip>& c);

protected:
    void start() override;
    void update() override;

private:
    float shownAt_ = 0;
};

} // namespace Vornhollow
