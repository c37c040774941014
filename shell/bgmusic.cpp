/*
 * Keeps the music player in step with the time scale and the music switch by checking both on
 * every update.
 */
#include "shell/bgmusic.h"

#include "storage/data_centre.h"
#include "ui/audio/audio_source.h"

namespace Vornhollow {

void BGMUSIC::start() {
    gameObject()->keepAcrossLoads();
}

void BGMUSIC::update() {
    engine::AudioSource* player = getComponent<engine::AudioSource>();
    if (!player) return;
    if (engine::Time::timeScale() == 0 || !DataCentre::MUSIC) {
        player->setEnabled(false);
        return;
    }
    player->setEnabled(true);
    // Checked after enabling, so a player found silent, whether it was held back or its track
    // ended, is started in the same update.
    if (!player->isPlaying()) player->Play();
}

} // namespace Vornhollow
