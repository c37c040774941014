#pragma once
// Music and sound switches. Each button is named after the state it shows and switches to the
// other one.

#include "shell/menus/i_menu_controller.h"

namespace Vornhollow {

class SettingsMenuController : public IMenuController {
    VH_COMPONENT(SettingsMenuController, IMenuController)
public:
    engine::Ref<engine::GameObject> soundOnButton;
    engine::Ref<engine::GameObject> soundOffButton;
    engine::Ref<engine::GameObject> musicOnButton;
    engine::Ref<engine::GameObject> musicOffButton;

    void MusicOn();
    void MusicOff();
    void SoundOn();
    void SoundOff();

    static void reflect(engine::ClassBuilder<SettingsMenuController>& c);

protected:
    void onEnable() override;
};

} // namespace Vornhollow
