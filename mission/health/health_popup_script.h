#pragma once
// On the health popup: hides it 3 seconds (game time) after it is shown. A second pickup
// while it shows does not restart the 3 seconds.

#include "engine/engine.h"

namespace Vornhollow {

class HealthPopupScript : public engine::Behaviour {
    VH_COMPONENT(HealthPopupScript, engine::Behaviour)
public:
    void DisableThis() { gameObject()->setActive(false); }

    static void reflect(engine::ClassBuilder<HealthPopupScript>& c) {
        c.method("DisableThis", &HealthPopupScript::DisableThis);
    }

protected:
    void onEnable() override { invoke("DisableThis", 3); }
};

} // namespace Vornhollow
