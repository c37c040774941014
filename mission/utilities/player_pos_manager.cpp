/*
 * Places the player at the spawn point whose list index is the current level. awake applies the
 * rotation to one object and start the position to another, each asking spawnPoint afresh. Where
 * the object or the spawn point is missing, that step is skipped and the object stays as it was.
 */
#include "mission/utilities/player_pos_manager.h"

#include "fpskit/player/player_motor.h"
#include "shell/scene_objects.h"
#include "storage/data_centre.h"

#include <string>

namespace Vornhollow {

// Gives null, after a warning, for a negative level or when entryAt yields no object. The sign is
// tested before the cast, which would turn -1 into a huge index. With both player references set,
// a missing point is warned about twice, from awake and from start.
engine::GameObject* PlayerPosManager::spawnPoint() const {
    const int level = DataCentre::CurrentLevel;
    engine::GameObject* point = level >= 0 ? entryAt(PlayerPos, static_cast<size_t>(level)).get() : nullptr;
    if (!point)
        engine::Log::warning("PlayerPosManager on " + gameObject()->path() +
                             ": no spawn point for CurrentLevel " + std::to_string(level) +
                             " (the list holds " + std::to_string(PlayerPos.size()) + ")");
    return point;
}

void PlayerPosManager::awake() {
    engine::GameObject* player = playerMain.get();
    if (!player) return;
    if (engine::GameObject* point = spawnPoint())
        player->transform().setRotation(point->transform().localRotation());
}

void PlayerPosManager::start() {
    engine::GameObject* player = Player.get();
    if (!player) return;
    engine::GameObject* point = spawnPoint();
    if (!point) return;
    const engine::Vector3 spawn = point->transform().position();
    // The kit's motor also forgets any fall it had begun.
    if (fpskit::PlayerMotor* motor = player->getComponent<fpskit::PlayerMotor>())
        motor->Teleport(spawn);
    else
        player->transform().setPosition(spawn);
}

void PlayerPosManager::reflect(engine::ClassBuilder<PlayerPosManager>& c) {
    c.field("PlayerPos", &PlayerPosManager::PlayerPos)
        .field("Player", &PlayerPosManager::Player)
        .field("playerMain", &PlayerPosManager::playerMain);
}

} // namespace Vornhollow
