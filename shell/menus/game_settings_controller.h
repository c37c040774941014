#pragma once
// The full settings screen, of our own beside the settings dialog: look sensitivities, invert Y,
// field of view, volumes, bindings, graphics, difficulty and more, in pages chosen by tabs. Every
// control is a settings widget of platform/ui (Slider, SettingChoice, RebindControl) kept in the
// engine's settings store, saved at once.
//
// The music and effects sliders mirror the dialog's switches: a switch that is off shows its
// slider at 0, a slider taken to 0 turns its switch off (the volume it had is kept for when the
// switch comes on again), and one taken above 0 turns it on.
//
// The back key goes back to the screen that opened it (the main menu's settings dialog or the
// pause menu), except while a rebind control waits for a key: Escape cancels that instead.

#include "shell/menus/i_menu_controller.h"

#include <vector>

namespace engine {
class Image;
class Slider;
} // namespace engine

namespace Vornhollow {

class GameSettingsController : public IMenuController {
    VH_COMPONENT(GameSettingsController, IMenuController)
public:
    std::vector<engine::Ref<engine::GameObject>> pages;
    std::vector<engine::Ref<engine::Image>> tabs; // one per page, lit while its page is shown
    engine::Ref<engine::Slider> musicSlider;
    engine::Ref<engine::Slider> effectsSlider;
    engine::Ref<IMenuController> hudLayoutMenu;      // the touch HUD's layout screen, when the scene has one
    engine::Ref<engine::GameObject> hudLayoutButton; // shown only then
    int page = 0;

    void ShowPage(int index);
    void MusicVolumeChanged();
    void EffectsVolumeChanged();
    void OpenHudLayout();

    static void reflect(engine::ClassBuilder<GameSettingsController>& c);

protected:
    void onEnable() override;
    void onDisable() override;
    void update() override;
};

} // namespace Vornhollow
