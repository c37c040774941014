#pragma once

namespace Vornhollow {

// Registers every mission class for scene files, bindings and the runner, the class-level
// GameMaster.enemiesKilled, and binds the shooter kit's "enemy died" hook to it (once, however
// often this is called).
void registerMissionClasses();

} // namespace Vornhollow
