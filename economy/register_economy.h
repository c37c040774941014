#pragma once

namespace Vornhollow {

// Registers every class of the economy for scene files, button bindings, delayed calls by
// name and the headless runner, with the class-level AdsManager.instance and
// RewardManager._instance (read-only). Safe to call more than once.
void registerEconomyClasses();

} // namespace Vornhollow
