#pragma once

namespace Vornhollow {

// Registers every class of the game shell for scene files, button bindings, delayed calls by
// name and the headless runner. Safe to call more than once.
void registerShellClasses();

} // namespace Vornhollow
