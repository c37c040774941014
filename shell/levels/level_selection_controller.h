#pragma once
// Level selection: shows the level panel of the chosen map with a lock icon over each locked
// level; choosing a level sets DataCentre::CurrentLevel and loads the map's game scene behind
// the loading screen. The actions do not consult the unlock flags (the lock icons cover them).

#include "shell/menus/i_menu_controller.h"

#include <vector>

namespace Vornhollow {

class LevelSelectionController : public IMenuController {
    VH_COMPONENT(LevelSelectionController, IMenuController)
public:
    engine::Ref<engine::GameObject> Base01Panel;
    engine::Ref<engine::GameObject> Base02Panel;
    engine::Ref<engine::GameObject> Base03Panel;
    // Lock icon of level i+1 at index i, parallel to DataCentre::UnlockLevel1..3.
    std::vector<engine::Ref<engine::GameObject>> LocksBase01;
    std::vector<engine::Ref<engine::GameObject>> LocksBase02;
    std::vector<engine::Ref<engine::GameObject>> LocksBase03;

    // levelNumber is 1 to 10.
    void LoadLevel(int levelNumber);

    static void reflect(engine::ClassBuilder<LevelSelectionController>& c);

protected:
    void onEnable() override;
    void onDisable() override;
};

} // namespace Vornhollow
