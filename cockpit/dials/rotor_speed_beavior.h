#pragma once
// The rotor speed dial: the visual rotor speed in percent on a needle calibrated at 0, 50, 100
// and 110, coloured red, yellow or green by the needle's band, and arcs in the same colour laid
// from the needle angle one arc width apart in the negative direction (never beyond -360 or 0).

#include "cockpit/framework/base_mfd_renderer.h"
#include "helicopter/rotor/rotor_rotator.h"
#include "ui/widgets/image.h"
#include "ui/widgets/text.h"

#include <string>
#include <vector>

namespace Rotavex::MFD {

class RotorSpeedBeavior : public BaseMfdRenderer {
    VH_COMPONENT(RotorSpeedBeavior, BaseMfdRenderer)
public:
    engine::Ref<engine::Transform> needle;
    std::vector<engine::Ref<engine::Image>> needleImages; // coloured with the band
    std::vector<engine::Ref<engine::Transform>> arcs;     // laid from the needle angle
    std::vector<engine::Ref<engine::Image>> arcImages;    // coloured with the band
    float arcAngularWidth = 0;                            // degrees per arc
    // Needle angles bounding the colour bands (each band's limits may come in either order).
    float lowerRedAngleBoundary = 0, upperRedAngleBoundary = 0, lowerYellowAngleBoundary = 0,
          upperYellowAngleBoundary = 0;
    float rotationAt0 = 0, rotationAt50 = 0, rotationAt100 = 0, rotationAt110 = 0;
    engine::Ref<engine::Text> readout;
    engine::Ref<HelicopterSimulation::RotorRotator> rotorRotator;

    // The needle angle for a rotor speed in percent (its magnitude: the needle ignores the sign).
    float needleAngleAt(float percent) const;
    // The band colour of a needle angle.
    engine::Color colourAt(float angle) const;
    // The readout of a rotor speed: the integer part of percent × 1.05 + 0.5.
    static std::string readoutText(float percent);

    void updateRender() override;
    void setHcSetup(HelicopterSimulation::HelicopterSetup* iHcSetup) override;

    static void reflect(engine::ClassBuilder<RotorSpeedBeavior>& c);
};

} // namespace Rotavex::MFD
