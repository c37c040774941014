#pragma once
// The weapon shop's badges beside the screen's own marks: OWNED while the browsed weapon is one
// the player has bought (or was given) and not the one taken into missions, which the shop's
// EQUIPPED marker shows. Read from the game data record every frame, so a purchase shows at
// once. On the shop's object:
//   {"type": "WeaponBadges", "ownedBadge": {"ref": "shopOwned"}}

#include "engine/engine.h"

namespace Vornhollow {

class WeaponBadges : public engine::Behaviour {
    VH_COMPONENT(WeaponBadges, engine::Behaviour)
public:
    engine::Ref<engine::GameObject> ownedBadge;

    static void reflect(engine::ClassBuilder<WeaponBadges>& c);

protected:
    void update() override;
};

} // namespace Vornhollow
