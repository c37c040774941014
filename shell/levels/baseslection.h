#pragma once
// Map selection: shows the three maps with lock icons over the locked ones and records the
// chosen map in DataCentre::BaseID. The actions do not consult the unlock flags; a lock icon
// covering the button keeps a locked map from being chosen.

#include "shell/menus/i_menu_controller.h"

#include <vector>

namespace Vornhollow {

class Baseslection : public IMenuController {
    VH_COMPONENT(Baseslection, IMenuController)
public:
    // Lock icon of map i+1 at index i, parallel to DataCentre::UnlockBase.
    std::vector<engine::Ref<engine::GameObject>> Locks;

    void Base01();
    void Base02();
    void Base03();

    static void reflect(engine::ClassBuilder<Baseslection>& c);

protected:
    void onEnable() override;
};

} // namespace Vornhollow
