/*
 * Lists the bot's tuning fields under their names for the engine's class builder; its enable,
 * disable and per-frame hooks have empty bodies.
 */
#include "fpskit/player_bot.h"

#include "fpskit/player_controls.h"

namespace fpskit {

void PlayerBot::onEnable() {}
void PlayerBot::onDisable() {}
void PlayerBot::update() {}

void PlayerBot::reflect(engine::ClassBuilder<PlayerBot>& c) {
    c.field("passive", &PlayerBot::passive)
        .field("lowHealth", &PlayerBot::lowHealth)
        .field("engageRange", &PlayerBot::engageRange)
        .field("aimTolerance", &PlayerBot::aimTolerance)
        .field("repathInterval", &PlayerBot::repathInterval);
}

} // namespace fpskit
