/*
 * Runs the paged settings screen and keeps two stores in step: volumes live in SettingsStore, the
 * music and effects switches in DataCentre. Opening the screen loads the switches, sets both
 * sliders from them and shows the current page. Slider changes then come back through
 * MusicVolumeChanged and EffectsVolumeChanged, which both go through follow.
 */
#include "shell/menus/game_settings_controller.h"

#include "engine/core/settings_store.h"
#include "input/input.h"
#include "storage/data_centre.h"
#include "ui/settings/rebind_control.h"
#include "ui/settings/slider.h"
#include "ui/widgets/image.h"

#include <algorithm>

namespace Vornhollow {

namespace {
// The lit tab keeps its white label above 4.5:1, as every text.
constexpr engine::Color kTabLit{0.18f, 0.42f, 0.68f, 1}, kTabDim{0.16f, 0.19f, 0.24f, 1};

// A switch off shows 0; on, the volume kept in the store.
void mirror(engine::Slider* slider, bool on, const char* key) {
    if (slider) slider->setValue(on ? engine::SettingsStore::GetFloat(key, 1) : 0, false);
}

// The slider's value is the volume while above 0; at 0 the switch goes off and the volume it had
// stays in the store.
void follow(engine::Slider* slider, bool& flag, const char* key) {
    if (!slider) return;
    const bool on = slider->value > 0;
    if (on) {
        // During a drag the new volume is only set in the store; the save waits for a change that
        // arrives with the drag over, or for onDisable.
        engine::SettingsStore::SetFloat(key, slider->value);
        if (!slider->dragging()) engine::SettingsStore::Save();
    }
    // DataCentre is saved only when the switch flips. Going from 0.4 to 0.6 changes the stored
    // volume alone; going from 0.6 to 0 turns the flag off and leaves 0.6 stored, which mirror
    // shows once the flag is on again.
    if (on != flag) {
        flag = on;
        DataCentre::Save();
    }
}
} // namespace

void GameSettingsController::onEnable() {
    // The switches must be loaded before mirror reads them, or the sliders would show old values.
    DataCentre::Load();
    mirror(musicSlider.get(), DataCentre::MUSIC, "audio.musicVolume");
    mirror(effectsSlider.get(), DataCentre::SOUND, "audio.effectsVolume");
    ShowPage(page);
    if (engine::GameObject* b = hudLayoutButton.get()) b->setActive(hudLayoutMenu.get() != nullptr);
}

void GameSettingsController::OpenHudLayout() {
    if (IMenuController* layout = hudLayoutMenu.get()) SwitchNextMenu(layout);
}

// What a dragged volume slider wrote goes to the file as the screen is left.
void GameSettingsController::onDisable() {
    engine::SettingsStore::Save();
}

void GameSettingsController::ShowPage(int index) {
    // Without pages the upper bound below would be -1, under the lower bound 0, which std::clamp
    // does not allow.
    if (pages.empty()) return;
    // With three pages an index of 5 shows page 2 and -1 shows page 0. The result is kept in page,
    // so the screen reopens where it was left.
    page = std::clamp(index, 0, static_cast<int>(pages.size()) - 1);
    for (size_t i = 0; i < pages.size(); ++i)
        if (engine::GameObject* p = pages[i].get()) p->setActive(static_cast<int>(i) == page);
    for (size_t i = 0; i < tabs.size(); ++i)
        if (engine::Image* tab = tabs[i].get()) tab->color = static_cast<int>(i) == page ? kTabLit : kTabDim;
}

void GameSettingsController::MusicVolumeChanged() {
    follow(musicSlider.get(), DataCentre::MUSIC, "audio.musicVolume");
}

void GameSettingsController::EffectsVolumeChanged() {
    follow(effectsSlider.get(), DataCentre::SOUND, "audio.effectsVolume");
}

void GameSettingsController::update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape) && !engine::RebindControl::anyListening())
        SwitchPreviousMenu();
}

void GameSettingsController::reflect(engine::ClassBuilder<GameSettingsController>& c) {
    c.field("pages", &GameSettingsController::pages)
        .field("tabs", &GameSettingsController::tabs)
        .field("musicSlider", &GameSettingsController::musicSlider)
        .field("effectsSlider", &GameSettingsController::effectsSlider)
        .field("hudLayoutMenu", &GameSettingsController::hudLayoutMenu)
        .field("hudLayoutButton", &GameSettingsController::hudLayoutButton)
        .field("page", &GameSettingsController::page)
        .method("ShowPage", &GameSettingsController::ShowPage)
        .method("MusicVolumeChanged", &GameSettingsController::MusicVolumeChanged)
        .method("EffectsVolumeChanged", &GameSettingsController::EffectsVolumeChanged)
        .method("OpenHudLayout", &GameSettingsController::OpenHudLayout);
}

} // namespace Vornhollow
