#pragma once
// Puts the player at the spawn point of the level being played (PlayerPos[CurrentLevel]):
// playerMain takes the spawn point's local rotation when this component is created, and
// Player its world position before the first frame. The list needs CurrentLevel + 1 entries.

#include "engine/engine.h"

#include <vector>

namespace Vornhollow {

class PlayerPosManager : public engine::Behaviour {
    VH_COMPONENT(PlayerPosManager, engine::Behaviour)
public:
    std::vector<engine::Ref<engine::GameObject>> PlayerPos; // one spawn point per level index
    engine::Ref<engine::GameObject> Player;
    engine::Ref<engine::GameObject> playerMain;

    static void reflect(engine::ClassBuilder<PlayerPosManager>& c);

protected:
    void awake() override;
    void start() override;

private:
    engine::GameObject* spawnPoint() const;
};

} // namespace Vornhollow
