/*
 * Copies the terrain picture's sweep onto two marks at each draw, turning them by equal and
 * opposite angles: an azimuth of 30 gives -30 on the left and 30 on the right.
 */
#include "cockpit/navigation/taws_scanner_behavior.h"

namespace Rotavex::MFD {

void TawsScannerBehavior::updateRender() {
    // Without a picture controller the marks keep their last state; they are not hidden.
    if (!taws) return;
    const bool on = taws->isTawsOn();
    const float azimuth = taws->getAzimuth();
    if (markLeft) {
        markLeft->gameObject()->setActive(on);
        markLeft->setLocalEulerAngles({0, 0, -azimuth});
    }
    if (markRight) {
        markRight->gameObject()->setActive(on);
        markRight->setLocalEulerAngles({0, 0, azimuth});
    }
}

void TawsScannerBehavior::setHcSetup(HelicopterSimulation::HelicopterSetup* iHcSetup) {
    taws = iHcSetup ? iHcSetup->getComponent<HelicopterSimulation::TawsImageController>() : nullptr;
}

void TawsScannerBehavior::reflect(engine::ClassBuilder<TawsScannerBehavior>& c) {
    c.field("markLeft", &TawsScannerBehavior::markLeft);
    c.field("markRight", &TawsScannerBehavior::markRight);
    c.field("taws", &TawsScannerBehavior::taws);
}

} // namespace Rotavex::MFD
