#pragma once
// Makes every cockpit display class creatable from scene files and reachable by the runner.

namespace Rotavex {

void registerCockpitClasses();

} // namespace Rotavex
