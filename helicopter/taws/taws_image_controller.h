#pragma once
// The terrain-awareness picture: a half disc ahead of the helicopter in which each pixel shows
// how high the terrain at that bearing and distance stands against the helicopter, in red,
// yellow and green bands, water in blue. A scan line sweeps it: each rendered frame paints one
// bearing to the right of the nose and its mirror to the left, sampling the terrain with
// vertical rays, and a sweep from 0 to 90 degrees takes refreshPeriod seconds.
//
// The texture is 2R × R pixels, row 0 at the bottom, the helicopter at pixel (R, 0), straight
// ahead up the picture: pixel (R + dx, dy) shows bearing atan(dx / dy) right of the nose at
// distance √(dx² + dy²) / R × visibleRange.

#include "engine/engine.h"
#include "physics/physics.h"
#include "render/texture.h"
#include "ui/widgets/image.h"

#include <memory>

namespace Rotavex::HelicopterSimulation {

class TawsImageController : public engine::Behaviour {
    VH_COMPONENT(TawsImageController, engine::Behaviour)
public:
    bool isEnabledAtStart = true;
    engine::Color highDensityRed{0.9294f, 0.1176f, 0.1412f, 1};
    engine::Color highDensityYellow{0.949f, 0.4353f, 0.0549f, 1};
    engine::Color lowDensityYellow{0.7216f, 0.702f, 0, 1};
    engine::Color highDensityGreen{0.4039f, 0.6471f, 0.1804f, 1};
    engine::Color lowDensityGreen{0.1294f, 0.2078f, 0.1725f, 1};
    engine::Color waterBlue{0, 0, 0.7412f, 1};
    // Relative heights in feet from which each band is used; below the last one, black.
    float highDensityRedLowerBoundary = 250;
    float highDensityYellowLowerBoundary = 0;
    float lowDensityYellowLowerBoundary = -250;
    float highDensityGreenLowerBoundary = -500;
    float lowDensityGreenLowerBoundary = -1000;
    bool isWaterShownBlue = true; // terrain within 5 ft of height 0 is water
    float refreshPeriod = 2;      // seconds for one sweep from 0 to 90 degrees
    int radiusInPixels = 20;      // R
    engine::FilterMode filterMode = engine::FilterMode::Point;
    float maximumTerrainHeight = 5000; // ft: where the rays start
    int terrainLayers = -1;            // layer mask the rays can hit; all by default

    engine::Ref<engine::Image> renderTarget;           // the widget marked TawsRenderTarget
    std::shared_ptr<engine::Texture2D> generatedImage; // the picture, made at start
    engine::Ref<engine::Rigidbody> helicopterRb;
    float visibleRange = 0; // NM
    float lastAzimuthUpdated = 0, azimuthToUpdate = 0, degreesPerSecond = 0;
    bool isTawsEnabled = false, firstPass = true, initializationDone = false;

    void changeRange(float iRange);
    void enableTaws() { isTawsEnabled = true; }
    void disableTaws();
    float getAzimuth() const { return azimuthToUpdate; }
    bool isTawsOn() const { return isTawsEnabled; }
    void clearImage();
    void updateAzimuth(float iAzimuth);
    void updatePixel(int x, int y, float iAzimuth);

    static void reflect(engine::ClassBuilder<TawsImageController>& c);

protected:
    void start() override;
    void update() override;

private:
    // The helicopter's heading and position, read once per sweep step rather than per pixel.
    struct Pose {
        float heading;
        engine::Vector3 position;
    };
    Pose pose() const;
    void paint(int x, int y, float iAzimuth, const Pose& pose);
};

} // namespace Rotavex::HelicopterSimulation
