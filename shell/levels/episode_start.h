#pragma once
// The episode screen's buttons: each starts a map through its cut-scene, from the map's first
// level, and a lock icon covers the episode of a map not yet unlocked, as on map selection.

#include "engine/engine.h"

#include <vector>

namespace Vornhollow {

class EpisodeStart : public engine::Behaviour {
    VH_COMPONENT(EpisodeStart, engine::Behaviour)
public:
    // Lock icon of the episode of map i+1 at index i, parallel to DataCentre::UnlockBase.
    std::vector<engine::Ref<engine::GameObject>> Locks;

    // BaseID = baseId, CurrentLevel = 0, then "Cutscene<baseId>" loads behind the loading
    // screen through the registered MenuManager (the scene's own one is a duplicate from the
    // second visit to the main menu on).
    void Begin(int baseId);

    static void reflect(engine::ClassBuilder<EpisodeStart>& c);

protected:
    void onEnable() override;
};

} // namespace Vornhollow
