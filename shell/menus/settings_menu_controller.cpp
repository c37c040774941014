/*
 * Presents the stored music and sound choices as two pairs of buttons, one of each pair active at
 * a time. Opening the screen reloads the record and sets both pairs from it. After that each
 * handler changes one flag, saves, and swaps its own pair, so flag, stored value and buttons stay
 * in step.
 */
#include "shell/menus/settings_menu_controller.h"

#include "shell/scene_objects.h"
#include "storage/data_centre.h"

namespace Vornhollow {

void SettingsMenuController::onEnable() {
    // Must come first, since the four buttons below are set from the loaded flags.
    DataCentre::Load();
    setActive(musicOnButton, DataCentre::MUSIC);
    setActive(musicOffButton, !DataCentre::MUSIC);
    setActive(soundOnButton, DataCentre::SOUND);
    setActive(soundOffButton, !DataCentre::SOUND);
}

// Pressed while music is on, hence the false: MUSIC goes from true to false and the off button
// takes this one's place.
void SettingsMenuController::MusicOn() {
    DataCentre::MUSIC = false;
    DataCentre::Save();
    setActive(musicOffButton, true);
    setActive(musicOnButton, false);
}

void SettingsMenuController::MusicOff() {
    DataCentre::MUSIC = true;
    DataCentre::Save();
    setActive(musicOnButton, true);
    setActive(musicOffButton, false);
}

void SettingsMenuController::SoundOn() {
    DataCentre::SOUND = false;
    DataCentre::Save();
    setActive(soundOffButton, true);
    setActive(soundOnButton, false);
}

// The reverse of SoundOn: SOUND becomes true and the on button returns.
void SettingsMenuController::SoundOff() {
    DataCentre::SOUND = true;
    DataCentre::Save();
    setActive(soundOnButton, true);
    setActive(soundOffButton, false);
}

void SettingsMenuController::reflect(engine::ClassBuilder<SettingsMenuController>& c) {
    c.field("soundOnButton", &SettingsMenuController::soundOnButton)
        .field("soundOffButton", &SettingsMenuController::soundOffButton)
        .field("musicOnButton", &SettingsMenuController::musicOnButton)
        .field("musicOffButton", &SettingsMenuController::musicOffButton)
        .method("MusicOn", &SettingsMenuController::MusicOn)
        .method("MusicOff", &SettingsMenuController::MusicOff)
        .method("SoundOn", &SettingsMenuController::SoundOn)
        .method("SoundOff", &SettingsMenuController::SoundOff);
}

} // namespace Vornhollow
