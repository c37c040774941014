/*
 * Registers the fields and the two methods of Gun for use by name, beside small bodies in which
 * Fire reports no shot and cancelReload clears the reloading flag.
 */
#include "fpskit/gun.h"

#include "fpskit/weapon_manager.h"

namespace fpskit {

bool Gun::Fire() {
    return false;
}

void Gun::Reload() {}

void Gun::tick(bool, bool) {}

void Gun::cancelReload() {
    reloading = false;
}

// Each string is the name its member is reached by, so changing one breaks whatever refers to the
// old name. tick and cancelReload are not registered.
void Gun::reflect(engine::ClassBuilder<Gun>& c) {
    c.field("available", &Gun::available)
        .field("damage", &Gun::damage)
        .field("range", &Gun::range)
        .field("fireInterval", &Gun::fireInterval)
        .field("spread", &Gun::spread)
        .field("zoomSpread", &Gun::zoomSpread)
        .field("zoomFieldOfView", &Gun::zoomFieldOfView)
        .field("automatic", &Gun::automatic)
        .field("magazineSize", &Gun::magazineSize)
        .field("loaded", &Gun::loaded)
        .field("reserve", &Gun::reserve)
        .field("reloadTime", &Gun::reloadTime)
        .field("noiseRadius", &Gun::noiseRadius)
        .field("shotsFired", &Gun::shotsFired)
        .field("reloading", &Gun::reloading)
        .method("Fire", &Gun::Fire)
        .method("Reload", &Gun::Reload);
}

} // namespace fpskit
