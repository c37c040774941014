#include "app/game_hooks.h"

#include "engine/core/settings_store.h"
#include "engine/world/time.h"
#include "engine/world/world.h"
#include "fpskit/player/player_controls.h"
#include "shell/bgmusic.h"
#include "storage/data_centre.h"
#include "ui/audio/audio_source.h"

namespace vornhollow::app {

// The game's side of the host: the background music is music, everything else an effect that
// the sound switch silences.
engine::desktop::HostHooks gameHostHooks() {
    engine::desktop::HostHooks hooks;
    hooks.isMusic = [](const engine::AudioSource& source) {
        return source.gameObject()->getComponent<Vornhollow::BGMUSIC>() != nullptr;
    };
    hooks.effectsOn = [] { return Vornhollow::DataCentre::SOUND; };
    // With "input.captureMouse" set (the default), the mouse is held and hidden for looking while
    // a player plays (not paused); menus, dialogs and the paused game get the pointer back.
    hooks.wantsPointerCapture = [] {
        if (engine::SettingsStore::GetInt("input.captureMouse", 1) != 1 || engine::Time::timeScale() == 0)
            return false;
        engine::World* world = engine::World::current();
        auto* player = world ? world->findFirst<fpskit::PlayerControls>() : nullptr;
        return player && player->useInput;
    };
    return hooks;
}

} // namespace vornhollow::app
