/*
 * Gathers the modules' own registration functions into one call, the engine's before the game's. A
 * new module's registration has to be added here for its classes to be covered by that call.
 * Calling it again repeats every step, so each function listed must bear being run twice.
 */
#include "app/registry.h"

#include "ads/ad_simulator.h"
#include "cockpit/register_cockpit.h"
#include "economy/register_economy.h"
#include "engine/object/reflection.h"
#include "engine/world/engine_classes.h"
#include "fpskit/fpskit.h"
#include "helicopter/register_helicopter.h"
#include "mission/register_mission.h"
#include "physics/physics.h"
#include "shell/register_shell.h"
#include "storage/register_storage.h"
#include "ui/ui.h"

namespace vornhollow::app {

void registerAllClasses() {
    engine::registerEngineClasses();
    engine::registerUiClasses();
    engine::registerPhysicsClasses();
    fpskit::registerFpsKitClasses();
    Vornhollow::registerStorageMembers();
    Vornhollow::registerShellClasses();
    ads::registerAdSimulatorMembers();
    Vornhollow::registerEconomyClasses();
    Vornhollow::registerMissionClasses();
    Rotavex::registerHelicopterClasses();
    Rotavex::registerCockpitClasses();
}

} // namespace vornhollow::app
