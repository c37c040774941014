/*
 * Paints a terrain picture ahead of the helicopter as a half disc, coloured by terrain height
 * relative to the aircraft. Start creates the texture; each update then paints one azimuth on both
 * sides of the heading and moves the sweep outwards from 0 to 90 degrees before starting over. For
 * each pixel a ray is cast straight down to find the ground height, which selects the colour.
 * Changing the range or disabling the display clears the picture and restarts the sweep, since
 * older pixels would no longer apply.
 */
#include "helicopter/taws/taws_image_controller.h"

#include "helicopter/rotor/rotor_model.h"
#include "helicopter/setup/object_identifiers.h"
#include "ui/widgets/sprite.h"

#include <cmath>

namespace Rotavex::HelicopterSimulation {

using engine::Color;
using engine::Mathf;

void TawsImageController::start() {
    helicopterRb = getComponent<engine::Rigidbody>();
    if (auto* marker = engine::World::current()->findFirst<ObjectIdentifiers::TawsRenderTarget>())
        renderTarget = marker->gameObject()->getComponent<engine::Image>();
    const int R = radiusInPixels;
    // Twice as wide as high: the helicopter is at the bottom centre, pixel (R, 0), which is also
    // where the sprite's pivot is put.
    generatedImage = std::make_shared<engine::Texture2D>(2 * R, R);
    generatedImage->filterMode = filterMode;
    generatedImage->name = "TAWS";
    if (engine::Image* image = renderTarget.get())
        image->setSprite(engine::Sprite::Create(
            generatedImage, engine::Rect{0, 0, static_cast<float>(2 * R), static_cast<float>(R)}, {0.5f, 0}));
    lastAzimuthUpdated = 0;
    azimuthToUpdate = 0;
    // A sweep covers 90 degrees, not 180, because both sides are painted together. A period of 2
    // gives 45 degrees per second, or 0.9 per update at dt = 0.02.
    degreesPerSecond = 90 / refreshPeriod;
    clearImage();
    // Set last, once there is a texture to clear; changeRange tests it.
    initializationDone = true;
}

void TawsImageController::update() {
    // Painting is held back until the scene clock passes 1 second; isTawsEnabled then takes its
    // configured start value, whatever it held before.
    if (firstPass) {
        if (engine::Time::time() > 1) {
            firstPass = false;
            isTawsEnabled = isEnabledAtStart;
        }
        return;
    }
    if (!isTawsEnabled) return;
    lastAzimuthUpdated = azimuthToUpdate;
    updateAzimuth(azimuthToUpdate);
    const float next = lastAzimuthUpdated + degreesPerSecond * engine::Time::deltaTime();
    // An azimuth of exactly 90 is still painted; only a step beyond it wraps to 0.
    azimuthToUpdate = next > 90 ? 0.0f : next;
}

// May run before start, as when the range controller starts first: the range is stored then, and
// there is nothing to clear yet.
void TawsImageController::changeRange(float iRange) {
    if (initializationDone) {
        clearImage();
        azimuthToUpdate = 0;
    }
    visibleRange = iRange;
}

void TawsImageController::disableTaws() {
    isTawsEnabled = false;
    // Marks the sweep as complete, while the next azimuth goes back to 0 so that enabling again
    // begins at the heading.
    lastAzimuthUpdated = 90;
    azimuthToUpdate = 0;
    clearImage();
}

void TawsImageController::clearImage() {
    if (!generatedImage) return;
    generatedImage->Fill(Color::black());
    generatedImage->Apply();
}

// Heading in degrees and world position, from the rigidbody when there is one and otherwise from
// the transform.
TawsImageController::Pose TawsImageController::pose() const {
    const engine::Rigidbody* rb = helicopterRb.get();
    if (!rb) return {transform().eulerAngles().y, transform().position()};
    return {rb->rotation().eulerAngles().y, rb->position()};
}

void TawsImageController::updateAzimuth(float az) {
    if (!generatedImage) return;
    const int R = radiusInPixels;
    // Read once so that the whole line is painted from the same position and heading.
    const Pose at = pose();
    const float t = std::tan(az * RotorModel::radiansPerDegree);
    for (int i = 0; i < R; ++i) {
        int dx, dy;
        // Stepping along the axis the line follows more closely leaves no gaps in it: at 30
        // degrees, i = 100 gives dy = 100 and dx = 58; at 60 degrees the two swap.
        if (az < 45) {
            dy = i;
            dx = static_cast<int>(t * static_cast<float>(i) + 0.5f);
        } else if (Mathf::Approximately(az, 90)) {
            dy = 0;
            dx = i;
        } else {
            dx = i;
            dy = static_cast<int>(static_cast<float>(i) / t + 0.5f);
        }
        // Keeps dx and dy below R, so both R + dx and R - dx lie inside the texture, and trims the
        // line to the disc with one pixel to spare.
        if (dy >= R || R + dx >= 2 * R ||
            std::sqrt(static_cast<float>(dx * dx + dy * dy)) > static_cast<float>(R + 1))
            continue;
        paint(R + dx, dy, az, at);
        // The mirrored pixel needs the negative azimuth as well, because paint takes the direction
        // from az and not from x.
        paint(R - dx, dy, -az, at);
    }
    generatedImage->Apply();
}

// Does not call Apply, unlike updateAzimuth. The azimuth must match the pixel, as only the
// distance is worked out from x and y.
void TawsImageController::updatePixel(int x, int y, float az) {
    paint(x, y, az, pose());
}

void TawsImageController::paint(int x, int y, float az, const Pose& at) {
    if (!generatedImage) return;
    const float R = static_cast<float>(radiusInPixels);
    const float px = static_cast<float>(x) - R, py = static_cast<float>(y);
    const float rho = std::sqrt(px * px + py * py);
    // Distance grows linearly with the pixel radius: halfway out at a range of 5 NM is 2.5 NM, or
    // 4630 metres.
    const float distance = visibleRange * (rho / R) * RotorModel::metresPerNauticalMile;
    const float beta = (at.heading + az) * RotorModel::radiansPerDegree;
    // Angle 0 points along +z and 90 along +x, hence sine for x and cosine for z. The ray starts
    // at maximumTerrainHeight, so ground above that height is not measured.
    const engine::Vector3 sample{at.position.x + distance * std::sin(beta),
                                 maximumTerrainHeight / RotorModel::feetPerMetre,
                                 at.position.z + distance * std::cos(beta)};
    engine::RaycastHit hit;
    // The ray's length is the height in feet, read as metres, plus 100: it reaches past
    // height 0 whatever the unit.
    const bool hits = engine::Physics::Raycast(sample, engine::Vector3::down(), maximumTerrainHeight + 100,
                                               static_cast<uint32_t>(terrainLayers), hit);
    // Ground height in feet: from 10000 ft, a hit after 2500 metres gives 10000 - 8202 = 1798. A
    // miss counts as height 0.
    const float T = hits ? maximumTerrainHeight - hit.distance * RotorModel::feetPerMetre : 0.0f;
    Color colour = Color::black();
    // Water is recognised by height alone, within 5 ft of 0, so a ray that hits nothing is also
    // shown blue when the option is on.
    if (std::fabs(T) < 5 && isWaterShownBlue) {
        colour = waterBlue;
    } else {
        // Positive when the ground is higher than the helicopter.
        const float delta = T - at.position.y * RotorModel::feetPerMetre;
        // The first boundary reached wins, so the boundaries must descend from red to low-density
        // green. Ground below the last one stays black.
        if (delta >= highDensityRedLowerBoundary)
            colour = highDensityRed;
        else if (delta >= highDensityYellowLowerBoundary)
            colour = highDensityYellow;
        else if (delta >= lowDensityYellowLowerBoundary)
            colour = lowDensityYellow;
        else if (delta >= highDensityGreenLowerBoundary)
            colour = highDensityGreen;
        else if (delta >= lowDensityGreenLowerBoundary)
            colour = lowDensityGreen;
    }
    generatedImage->SetPixel(x, y, colour);
}

void TawsImageController::reflect(engine::ClassBuilder<TawsImageController>& c) {
    using Self = TawsImageController;
    c.field("isEnabledAtStart", &Self::isEnabledAtStart)
        .field("highDensityRed", &Self::highDensityRed)
        .field("highDensityYellow", &Self::highDensityYellow)
        .field("lowDensityYellow", &Self::lowDensityYellow)
        .field("highDensityGreen", &Self::highDensityGreen)
        .field("lowDensityGreen", &Self::lowDensityGreen)
        .field("waterBlue", &Self::waterBlue)
        .field("highDensityRedLowerBoundary", &Self::highDensityRedLowerBoundary)
        .field("highDensityYellowLowerBoundary", &Self::highDensityYellowLowerBoundary)
        .field("lowDensityYellowLowerBoundary", &Self::lowDensityYellowLowerBoundary)
        .field("highDensityGreenLowerBoundary", &Self::highDensityGreenLowerBoundary)
        .field("lowDensityGreenLowerBoundary", &Self::lowDensityGreenLowerBoundary)
        .field("isWaterShownBlue", &Self::isWaterShownBlue)
        .field("refreshPeriod", &Self::refreshPeriod)
        .field("radiusInPixels", &Self::radiusInPixels)
        .enumField("filterMode", &Self::filterMode, engine::filterModeNames())
        .field("maximumTerrainHeight", &Self::maximumTerrainHeight)
        .field("terrainLayers", &Self::terrainLayers)
        .field("renderTarget", &Self::renderTarget)
        .field("helicopterRb", &Self::helicopterRb)
        .field("visibleRange", &Self::visibleRange)
        .field("lastAzimuthUpdated", &Self::lastAzimuthUpdated)
        .field("azimuthToUpdate", &Self::azimuthToUpdate)
        .field("degreesPerSecond", &Self::degreesPerSecond)
        .field("isTawsEnabled", &Self::isTawsEnabled)
        .field("firstPass", &Self::firstPass)
        .field("initializationDone", &Self::initializationDone);
    // These methods are registered by name alongside the fields; updatePixel is not among them.
    c.method("changeRange", &Self::changeRange)
        .method("enableTaws", &Self::enableTaws)
        .method("disableTaws", &Self::disableTaws)
        .method("clearImage", &Self::clearImage)
        .method("updateAzimuth", &Self::updateAzimuth);
}

} // namespace Rotavex::HelicopterSimulation
