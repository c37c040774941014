/*
 * Ties one button handler to the deployment settings, which supply the page under the
 * PrivacyPolicyPage key.
 */
#include "shell/menus/privacy_policy.h"

#include "shell/deployment/deployment_config.h"

namespace Vornhollow {

void PrivacyPolicy::Privacypolicy() {
    openDeploymentPage(DeploymentKeys::PrivacyPolicyPage);
}

void PrivacyPolicy::reflect(engine::ClassBuilder<PrivacyPolicy>& c) {
    c.method("Privacypolicy", &PrivacyPolicy::Privacypolicy);
}

} // namespace Vornhollow
