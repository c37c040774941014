#pragma once
// Announces the level's start on the level-event bus (GameManager.LevelStart) before the
// mission's first frame, once the level object is active: that is what starts a story level's
// story. On the mission prefab's root.

#include "engine/engine.h"

namespace Vornhollow {

class LevelStartAnnouncer : public engine::Behaviour {
    VH_COMPONENT(LevelStartAnnouncer, engine::Behaviour)
public:
    static void reflect(engine::ClassBuilder<LevelStartAnnouncer>&) {}

protected:
    void start() override;
};

} // namespace Vornhollow
