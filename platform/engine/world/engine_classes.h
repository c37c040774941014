#pragma once
// The engine's own registrations, for scene files and scripts.

namespace engine {

// The engine's own classes and members (Transform, Time.*). Called by every entry point.
void registerEngineClasses();

} // namespace engine
