#pragma once

namespace Vornhollow {

// Registers the game data record's fields and its Save and Load as class-level members
// ("DataCentre.Coins", "DataCentre.UnlockLevel2", "DataCentre.Save") for the runner and tools.
void registerStorageMembers();

} // namespace Vornhollow
