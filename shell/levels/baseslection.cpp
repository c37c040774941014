/*
 * Stores the number of the chosen map, 1 to 3, for other screens to read; enabling the screen
 * refreshes the lock icons and keeps the display awake.
 */
#include "shell/levels/baseslection.h"

#include "shell/scene_objects.h"
#include "storage/data_centre.h"

namespace Vornhollow {

void Baseslection::Base01() {
    DataCentre::BaseID = 1;
}
void Baseslection::Base02() {
    DataCentre::BaseID = 2;
}
void Baseslection::Base03() {
    DataCentre::BaseID = 3;
}

void Baseslection::onEnable() {
    // Repeated on every enable, so a map unlocked since the last visit loses its icon.
    hideUnlockedLocks(DataCentre::UnlockBase, Locks);
    engine::Screen::sleepTimeout = engine::Screen::NeverSleep;
}

void Baseslection::reflect(engine::ClassBuilder<Baseslection>& c) {
    c.field("Locks", &Baseslection::Locks)
        .method("Base01", &Baseslection::Base01)
        .method("Base02", &Baseslection::Base02)
        .method("Base03", &Baseslection::Base03);
}

} // namespace Vornhollow
