#pragma once
// Shows the level object chosen by DataCentre::CurrentLevel when the game scene starts.

#include "shell/levels/game_controller.h"

#include <vector>

namespace Vornhollow {

class LevelController : public GameController {
    VH_COMPONENT(LevelController, GameController)
public:
    // Entry i holds everything of level i+1; all inactive in the scene.
    std::vector<engine::Ref<engine::GameObject>> Levels;

    // Activates Levels[CurrentLevel]; the other entries are left as they are.
    void Startlevel();

    static void reflect(engine::ClassBuilder<LevelController>& c);

protected:
    void onEnable() override;
    void onDisable() override;
};

} // namespace Vornhollow
