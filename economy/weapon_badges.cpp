/*
 * Each frame, the browsed index is checked against the game data record and the badge object
 * switched to match.
 */
#include "economy/weapon_badges.h"

#include "storage/data_centre.h"

namespace Vornhollow {

void WeaponBadges::update() {
    engine::GameObject* badge = ownedBadge.get();
    if (!badge) return;
    const int browsed = DataCentre::SelectedWeaponMenu;
    // The range check comes first, so an index outside UnlockWeapon counts as not owned.
    const bool owned = browsed >= 0 && browsed < static_cast<int>(DataCentre::UnlockWeapon.size()) &&
                       DataCentre::UnlockWeapon[static_cast<size_t>(browsed)];
    const bool shown = owned && browsed != DataCentre::equipedGun;
    if (badge->activeSelf() != shown) badge->setActive(shown);
}

void WeaponBadges::reflect(engine::ClassBuilder<WeaponBadges>& c) {
    c.field("ownedBadge", &WeaponBadges::ownedBadge);
}

} // namespace Vornhollow
