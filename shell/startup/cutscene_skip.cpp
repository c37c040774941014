#include "shell/startup/cutscene_skip.h"

#include "shell/scene_objects.h"
#include "shell/startup/scene_hand_over.h"

namespace Vornhollow {

void CutsceneSkip::start() {
    shownAt_ = engine::Time::unscaledTime() + showAfter;
    setActive(button, false);
}

void CutsceneSkip::update() {
    engine::GameObject* b = button.get();
    if (b && !b->activeSelf() && engine::Time::unscaledTime() + 1e-4f >= shownAt_) b->setActive(true);
}

void CutsceneSkip::Skip() {
    if (SceneHandOver* handOver = engine::World::current()->findFirst<SceneHandOver>())
        handOver->handOverNow();
}

void CutsceneSkip::reflect(engine::ClassBuilder<CutsceneSkip>& c) {
    c.field("button", &CutsceneSkip::button)
        .field("showAfter", &CutsceneSkip::showAfter)
        .method("Skip", &CutsceneSkip::Skip);
}

} // namespace Vornhollow
