#pragma once
// The privacy-policy button: opens the policy page of the deployment settings.

#include "engine/engine.h"

namespace Vornhollow {

class PrivacyPolicy : public engine::Behaviour {
    VH_COMPONENT(PrivacyPolicy, engine::Behaviour)
public:
    void Privacypolicy();

    static void reflect(engine::ClassBuilder<PrivacyPolicy>& c);
};

} // namespace Vornhollow
