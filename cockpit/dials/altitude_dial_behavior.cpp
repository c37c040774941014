/*
 * Converts the height of a helicopter's rigidbody to feet and poses two needles and three digit
 * drums from it. setHcSetup supplies the body, and updateRender does the rest in one pass, leaving
 * the widgets untouched while there is no body. The needles use the clamped height but the drums
 * the raw one, so the drums go on counting past the needles' limits.
 */
#include "cockpit/dials/altitude_dial_behavior.h"

#include "cockpit/framework/instrument_math.h"
#include "helicopter/rotor/rotor_model.h"

namespace Rotavex::MFD {

using engine::Mathf;

void AltitudeDialBehavior::updateRender() {
    if (!rb) return;
    const float alt = rb->position().y * HelicopterSimulation::RotorModel::feetPerMetre;
    const float c = Mathf::Clamp(alt, minAlt, maxAlt);
    // Both needles share one scale, the second divided by ten more: at 2500 ft they turn 25 and
    // 2.5 times rotationPer100Feet from rotationAtZero.
    if (needle100) needle100->setLocalEulerAngles({0, 0, rotationAtZero + rotationPer100Feet * c / 100});
    if (needle1000) needle1000->setLocalEulerAngles({0, 0, rotationAtZero + rotationPer100Feet * c / 1000});
    // One translation per 20 ft: 50 ft gives 2.5 of them, and at each full hundred the strip
    // starts again from 0.
    if (rollingTens) rollingTens->setLocalPosition({0, translationPer20Feet * Mathf::Mod(alt, 100) / 20, 0});
    // At 1295 ft the drum stands at 2.5 translations: 2 for the hundreds and half a step for being
    // 5 ft into the last 10.
    if (rollingHundreds)
        rollingHundreds->setLocalPosition({0, steppedDrum(alt, 1000, 100, 10, translationPer100Feet), 0});
    if (rollingTousands)
        rollingTousands->setLocalPosition({0, steppedDrum(alt, 10000, 1000, 10, translationPer1000Feet), 0});
}

void AltitudeDialBehavior::setHcSetup(HelicopterSimulation::HelicopterSetup* iHcSetup) {
    rb = iHcSetup ? iHcSetup->getComponent<engine::Rigidbody>() : nullptr;
}

void AltitudeDialBehavior::reflect(engine::ClassBuilder<AltitudeDialBehavior>& c) {
    c.field("needle100", &AltitudeDialBehavior::needle100);
    c.field("needle1000", &AltitudeDialBehavior::needle1000);
    c.field("rotationAtZero", &AltitudeDialBehavior::rotationAtZero);
    c.field("rotationPer100Feet", &AltitudeDialBehavior::rotationPer100Feet);
    c.field("rollingTens", &AltitudeDialBehavior::rollingTens);
    c.field("translationPer20Feet", &AltitudeDialBehavior::translationPer20Feet);
    c.field("rollingHundreds", &AltitudeDialBehavior::rollingHundreds);
    c.field("translationPer100Feet", &AltitudeDialBehavior::translationPer100Feet);
    c.field("rollingTousands", &AltitudeDialBehavior::rollingTousands);
    c.field("translationPer1000Feet", &AltitudeDialBehavior::translationPer1000Feet);
    c.field("minAlt", &AltitudeDialBehavior::minAlt);
    c.field("maxAlt", &AltitudeDialBehavior::maxAlt);
    c.field("rb", &AltitudeDialBehavior::rb);
}

} // namespace Rotavex::MFD
