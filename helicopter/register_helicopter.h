#pragma once

namespace Rotavex {

// Registers every class of the helicopter simulation for scene files and the headless runner,
// under its own name. Safe to call more than once.
void registerHelicopterClasses();

} // namespace Rotavex
