// The terrain picture: what each pixel samples and how it is coloured, the sweep, and the range.
#include "helicopter/setup/object_identifiers.h"
#include "helicopter/taws/mfd_range_controller.h"
#include "helicopter/taws/taws_image_controller.h"
#include "helicopter_fixture.h"

namespace helicopter_test {
namespace {

constexpr float FeetPerMetre = 3.28084f;

class TawsTest : public HelicopterTest {
protected:
    void build(bool withRange = false, bool withTarget = false) {
        heli_ = root({0, 200, 0});
        taws_ = heli_->addComponent<TawsImageController>();
        taws_->terrainLayers = 1;
        if (withRange) range_ = heli_->addComponent<MfdRangeController>();
        if (withTarget) {
            GameObject* widget = object("Taws", {}, object("Canvas"));
            widget->addComponent<RectTransform>();
            image_ = widget->addComponent<Image>();
            widget->addComponent<Rotavex::ObjectIdentifiers::TawsRenderTarget>();
        }
        frames(1);
    }
    Color pixel(int x, int y) const { return taws_->generatedImage->GetPixel(x, y); }
    static bool same(Color a, Color b) {
        return std::fabs(a.r - b.r) < 0.01f && std::fabs(a.g - b.g) < 0.01f && std::fabs(a.b - b.b) < 0.01f;
    }
    GameObject* heli_ = nullptr;
    TawsImageController* taws_ = nullptr;
    MfdRangeController* range_ = nullptr;
    Image* image_ = nullptr;
};

TEST_F(TawsTest, ThePictureIsTwoRadiiWideAndShownFromItsBottomCentre) {
    build(false, true);
    ASSERT_TRUE(taws_->generatedImage);
    EXPECT_EQ(taws_->generatedImage->width(), 40);
    EXPECT_EQ(taws_->generatedImage->height(), 20);
    EXPECT_EQ(taws_->generatedImage->filterMode, FilterMode::Point);
    EXPECT_TRUE(same(pixel(7, 7), Color::black()));
    ASSERT_TRUE(image_->sprite());
    EXPECT_EQ(image_->sprite()->texture(), taws_->generatedImage);
    EXPECT_FLOAT_EQ(image_->sprite()->rect().width, 40);
    EXPECT_FLOAT_EQ(image_->sprite()->pivot().x, 0.5f);
    EXPECT_FLOAT_EQ(image_->sprite()->pivot().y, 0);
    EXPECT_TRUE(taws_->initializationDone);
    EXPECT_FLOAT_EQ(taws_->degreesPerSecond, 45);
}

TEST_F(TawsTest, TerrainIsColouredByItsHeightAgainstTheHelicopterAndWaterIsBlue) {
    ground(100);
    build();
    const float terrain = 100 * FeetPerMetre;
    const struct {
        float relativeFeet;
        Color TawsImageController::*colour;
    } cases[] = {
        {300, &TawsImageController::highDensityRed},    {250.5f, &TawsImageController::highDensityRed},
        {100, &TawsImageController::highDensityYellow}, {0.5f, &TawsImageController::highDensityYellow},
        {-100, &TawsImageController::lowDensityYellow}, {-300, &TawsImageController::highDensityGreen},
        {-700, &TawsImageController::lowDensityGreen},
    };
    for (const auto& c : cases) {
        heli_->transform().setPosition({0, (terrain - c.relativeFeet) / FeetPerMetre, 0});
        Physics::SyncTransforms();
        taws_->updatePixel(20, 0, 0); // the helicopter's own pixel: the ground below it
        EXPECT_TRUE(same(pixel(20, 0), taws_->*c.colour)) << c.relativeFeet;
    }
    heli_->transform().setPosition({0, (terrain + 1200) / FeetPerMetre, 0});
    taws_->updatePixel(20, 0, 0);
    EXPECT_TRUE(same(pixel(20, 0), Color::black())); // more than 1000 ft below
}

TEST_F(TawsTest, ARayThatFindsNothingReadsAsHeightZero) {
    build(); // no ground at all
    taws_->updatePixel(20, 0, 0);
    EXPECT_TRUE(same(pixel(20, 0), taws_->waterBlue));
    taws_->isWaterShownBlue = false;
    taws_->updatePixel(20, 0, 0); // 200 m up: terrain at 0 is 656 ft below
    EXPECT_TRUE(same(pixel(20, 0), taws_->lowDensityGreen));
}

TEST_F(TawsTest, EachBearingPaintsItsRayAndItsMirror) {
    ground(150); // 164 ft below: pale yellow everywhere within range
    build();
    taws_->changeRange(1);
    taws_->updateAzimuth(0); // the centre column, painted twice
    for (int y = 0; y < 20; ++y) EXPECT_TRUE(same(pixel(20, y), taws_->lowDensityYellow)) << y;
    EXPECT_TRUE(same(pixel(19, 5), Color::black()));
    taws_->updateAzimuth(90); // the bottom row, both ways
    for (int x = 1; x < 40; ++x) EXPECT_TRUE(same(pixel(x, 0), taws_->lowDensityYellow)) << x;
    EXPECT_TRUE(same(pixel(0, 0), Color::black())); // 20 pixels left is beyond the ray
    taws_->updateAzimuth(60);                       // past 45 degrees the ray steps along columns
    EXPECT_TRUE(same(pixel(20 + 10, static_cast<int>(10 / std::tan(60 * 0.017453292f) + 0.5f)),
                     taws_->lowDensityYellow));
    EXPECT_TRUE(same(pixel(20 - 10, static_cast<int>(10 / std::tan(60 * 0.017453292f) + 0.5f)),
                     taws_->lowDensityYellow));
}

TEST_F(TawsTest, ThePixelsSampleAlongTheBearingFromTheHeadingAtTheirDistance) {
    // A ridge 1852 m east: seen at range 1 NM at the picture's edge, only when heading north
    // (bearing 90 right) or east (straight ahead).
    ground(0);
    GameObject* ridge = object("Ridge", {1852, 100, 0});
    ridge->addComponent<BoxCollider>()->size = {40, 200, 4000};
    build();
    taws_->isWaterShownBlue = false;
    taws_->changeRange(1);
    taws_->updatePixel(39, 0, 90); // 19 of 20 pixels out: 1759 m, short of the ridge
    EXPECT_TRUE(same(pixel(39, 0), taws_->lowDensityGreen));
    heli_->transform().setEulerAngles({0, 90, 0});
    taws_->updatePixel(20, 19, 0); // 19/20 NM straight ahead, east now
    EXPECT_TRUE(same(pixel(20, 19), taws_->lowDensityGreen));
    ridge->transform().setPosition({1759.4f, 100, 0});
    Physics::SyncTransforms();
    taws_->updatePixel(20, 19, 0);
    EXPECT_TRUE(same(pixel(20, 19), taws_->highDensityYellow)); // as high as the helicopter: Δ = 0
}

TEST_F(TawsTest, TheSweepWaitsASecondThenCoversNinetyDegreesPerRefreshPeriod) {
    build(true);
    EXPECT_FALSE(taws_->isTawsOn());
    frames(49); // one second of game time has not yet passed
    EXPECT_TRUE(taws_->firstPass);
    frames(1); // the frame that finds a second passed only switches the picture on
    EXPECT_TRUE(taws_->isTawsOn());
    EXPECT_FLOAT_EQ(taws_->getAzimuth(), 0);
    frames(1);
    EXPECT_FLOAT_EQ(taws_->getAzimuth(), 45 * Step);
    const int applied = taws_->generatedImage->applyCount();
    frames(100); // two seconds: past 90 it starts again at 0
    EXPECT_LT(taws_->getAzimuth(), 5);
    EXPECT_EQ(taws_->generatedImage->applyCount(), applied + 100); // one upload per frame
    taws_->disableTaws();
    EXPECT_FALSE(taws_->isTawsOn());
    EXPECT_FLOAT_EQ(taws_->lastAzimuthUpdated, 90);
    frames(5);
    EXPECT_FLOAT_EQ(taws_->getAzimuth(), 0);
}

TEST_F(TawsTest, TheRangeStartsNearestTheDefaultAndKeysStepThroughTheList) {
    build(true);
    EXPECT_EQ(range_->selectedRange, 2); // 1 NM
    EXPECT_FLOAT_EQ(taws_->visibleRange, 1);
    frames(60);
    taws_->updateAzimuth(30);
    const int applied = taws_->generatedImage->applyCount();
    Input::pressKey(KeyCode::KeypadPlus);
    frames(1);
    EXPECT_FLOAT_EQ(range_->getRange(), 2.5f);
    EXPECT_FLOAT_EQ(taws_->visibleRange, 2.5f);
    EXPECT_LE(taws_->getAzimuth(), 45 * Step); // the sweep restarted at 0 this frame
    EXPECT_GT(taws_->generatedImage->applyCount(), applied);
    for (int i = 0; i < 5; ++i) {
        Input::pressKey(KeyCode::KeypadPlus);
        frames(2);
    }
    EXPECT_FLOAT_EQ(range_->getRange(), 10); // stops at the largest
    taws_->disableTaws();
    const int before = taws_->generatedImage->applyCount();
    Input::pressKey(KeyCode::KeypadPlus);
    frames(1);
    EXPECT_EQ(taws_->generatedImage->applyCount(), before); // and does not clear the picture
    for (int i = 0; i < 8; ++i) {
        Input::pressKey(KeyCode::KeypadMinus);
        frames(2);
    }
    EXPECT_FLOAT_EQ(range_->getRange(), 0.1f);
}

TEST_F(TawsTest, TiesForTheDefaultKeepTheEarlierRangeAndARangeBeforeStartIsOnlyStored) {
    heli_ = root({0, 200, 0});
    range_ = heli_->addComponent<MfdRangeController>();
    range_->availableRanges = {1, 3, 5};
    range_->defaultRange = 2;
    taws_ = heli_->addComponent<TawsImageController>();
    taws_->changeRange(7);
    EXPECT_FLOAT_EQ(taws_->visibleRange, 7);
    EXPECT_FALSE(taws_->generatedImage);
    frames(1);
    EXPECT_EQ(range_->selectedRange, 0);
}

} // namespace
} // namespace helicopter_test
