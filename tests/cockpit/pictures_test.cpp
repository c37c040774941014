// The displays as drawn: the cockpit prefab of the helicopter scene over a small scene of its
// own, drawn as `vornhollow fly --displays` draws it, and probed pixel by pixel.
#include "cockpit/framework/display_pictures.h"
#include "cockpit/framework/instrument_math.h"
#include "cockpit/navigation/flight_plan_controller.h"
#include "cockpit_fixture.h"
#include "helicopter/taws/taws_image_controller.h"
#include "render/painter.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace cockpit_test {
namespace {

namespace fs = std::filesystem;
using Rotavex::HelicopterSimulation::FlightPlanController;
using Rotavex::HelicopterSimulation::TawsImageController;

constexpr float HelicopterHeight = 300; // metres above the world origin

// The helicopter at 300 m heading north, three waypoints ahead, and ground in steps north of
// it: the lake floor (height 0) to 320 m, then 100, 200, 250, 330 and 400 m high.
const char* const SceneText = R"({"objects": [
  {"name": "Helicopter", "layer": "Ignore Raycast", "position": [0, 300, 0], "components": [
    {"type": "HelicopterSetup"}, {"type": "Rigidbody", "useGravity": false},
    {"type": "TawsImageController", "terrainLayers": 1}, {"type": "MfdRangeController"},
    {"type": "FlightPlanController"}]},
  {"name": "FlightPlan", "components": [{"type": "FlightPlan"}], "children": [
    {"name": "West", "position": [-463, 0, 463]}, {"name": "North", "position": [0, 0, 926]},
    {"name": "East", "position": [463, 0, 463]}]},
  {"name": "Lake", "position": [0, -5, 0], "components": [{"type": "BoxCollider", "size": [4000, 10, 640]}]},
  {"name": "Step1", "position": [0, 50, 460], "components": [{"type": "BoxCollider", "size": [4000, 100, 280]}]},
  {"name": "Step2", "position": [0, 100, 750], "components": [{"type": "BoxCollider", "size": [4000, 200, 300]}]},
  {"name": "Step3", "position": [0, 125, 1075], "components": [{"type": "BoxCollider", "size": [4000, 250, 350]}]},
  {"name": "Step4", "position": [0, 165, 1390], "components": [{"type": "BoxCollider", "size": [4000, 330, 280]}]},
  {"name": "Step5", "position": [0, 200, 2030], "components": [{"type": "BoxCollider", "size": [4000, 400, 1000]}]},
  {"prefab": "prefabs/Cockpit.json"}
]})";

class PicturesTest : public CockpitTest {
protected:
    void SetUp() override {
        CockpitTest::SetUp();
        dir_ = fs::temp_directory_path() / ("cockpit-pictures-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        const fs::path scenes = fs::path(VH_SOURCE_DIR) / "scenes";
        // The prefabs by a link; the pictures copied, as pictures must lie inside the scenes folder.
        if (!fs::exists(dir_ / "prefabs")) fs::create_directory_symlink(scenes / "prefabs", dir_ / "prefabs");
        if (!fs::exists(dir_ / "pictures"))
            fs::copy(scenes / "pictures", dir_ / "pictures", fs::copy_options::recursive);
        std::ofstream(dir_ / "CockpitPictures.json") << SceneText;
        SceneManager::setSceneDirectory(dir_);
        ASSERT_TRUE(SceneManager::loadSceneNow("CockpitPictures")) << SceneManager::lastError();
        heli_ = world_->findFirst<HelicopterSetup>()->gameObject();
        rb_ = heli_->getComponent<Rigidbody>();
        controller_ = world_->findFirst<MfdRendererController>();
        frames(1);
    }
    void TearDown() override {
        SceneManager::setSceneDirectory({});
        CockpitTest::TearDown();
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }

    // Draws every display and returns the pixel (x, y from the top left) of a surface.
    void draw() { pictures_ = drawDisplays(*controller_); }
    static Color32 pixel(const char* surface, int x, int y) {
        const auto s = RenderTexture::named(surface);
        return s->GetPixel32(x, s->height() - 1 - y);
    }
    static bool bright(Color32 c) { return c.r > 200 && c.g > 200 && c.b > 200; }
    static bool close(Color32 c, Color expected, int tolerance = 3) {
        const Color32 e = Color32::FromColor(expected);
        return std::abs(c.r - e.r) <= tolerance && std::abs(c.g - e.g) <= tolerance &&
               std::abs(c.b - e.b) <= tolerance;
    }
    // The centre of the bright pixels in a box of a surface, x from the left.
    static float brightCentreX(const char* surface, int left, int right, int top, int bottom) {
        double sum = 0, weight = 0;
        for (int y = top; y <= bottom; ++y)
            for (int x = left; x <= right; ++x)
                if (bright(pixel(surface, x, y))) {
                    sum += x + 0.5;
                    weight += 1;
                }
        return weight > 0 ? static_cast<float>(sum / weight) : -1;
    }

    fs::path dir_;
    GameObject* heli_ = nullptr;
    MfdRendererController* controller_ = nullptr;
    std::vector<DisplayPicture> pictures_;
};

TEST_F(PicturesTest, TheThreeDisplaysAreDrawnAtTheirOwnSizes) {
    draw();
    ASSERT_EQ(pictures_.size(), 3u);
    EXPECT_EQ(pictures_[0].name, "PrimaryFlightDisplay");
    EXPECT_EQ(pictures_[0].picture->width(), 256);
    EXPECT_EQ(pictures_[0].picture->height(), 320);
    EXPECT_EQ(pictures_[1].name, "DialPage");
    EXPECT_EQ(pictures_[1].picture->width(), 768);
    EXPECT_EQ(pictures_[2].name, "NavigationDisplay");
    // The attitude window of the primary flight display shows sky above ground.
    const Color32 sky = pictures_[0].picture->GetPixel32(100, 320 - 1 - 30);
    const Color32 ground = pictures_[0].picture->GetPixel32(128, 320 - 1 - 130);
    EXPECT_GT(sky.b, 150);
    EXPECT_GT(ground.r, ground.b);
}

// The heading box shows exactly the text "047": its inked pixels are those of the digits drawn
// on their own in the box's font, and no others.
TEST_F(PicturesTest, TheHeadingBoxReadsTheHeading) {
    fly(heli_, 47.2f, {});
    draw();
    auto inkMismatches = [](const char* digits) {
        RenderTexture reference(256, 256);
        {
            Painter2D painter(reference);
            painter.clear(Color::clear());
            painter.setTransform({1, 0, 0, -1, 128, 17}); // the box's centre, 111 units above the rose's
            TextStyle style;
            style.family = "DejaVu Sans Condensed";
            style.size = 18;
            style.bold = true;
            style.alignX = style.alignY = 0.5f;
            style.wrap = false;
            painter.drawText(digits, {-26, -12, 52, 24}, style);
        }
        int mismatches = 0;
        for (int y = 8; y <= 26; ++y) // inside the box, clear of its frame
            for (int x = 105; x <= 151; ++x) {
                const int ink = reference.GetPixel32(x, 255 - y).a;
                const Color32 shown = pixel("Mfd.Rose", x, y);
                if ((ink > 160 && shown.r < 150) || (ink == 0 && shown.r > 60)) ++mismatches;
            }
        return mismatches;
    };
    EXPECT_EQ(inkMismatches("047"), 0);
    EXPECT_GT(inkMismatches("074"), 20) << "the probe tells digits apart";
    EXPECT_GT(inkMismatches("048"), 10);
}

TEST_F(PicturesTest, TheSlipBallSitsWhereTheSlipPutsIt) {
    // The tube is 64 units below the attitude window's centre; the ball moves 21 units at 20°.
    const struct {
        float heading;
        Vector3 velocity;
        float x;
    } cases[] = {
        {0, {10, 0, 10}, 128 + 21},                             // 45° of slip: pinned right
        {0, {-10, 0, 10}, 128 - 21},                            // pinned left
        {0, {std::tan(10 * 0.017453292f) * 10, 0, 10}, 138.5f}, // 10°: half way
        {90, {10, 0, 0}, 128},                                  // due east: centred
    };
    for (const auto& c : cases) {
        fly(heli_, c.heading, c.velocity);
        draw();
        EXPECT_NEAR(brightCentreX("Mfd.Roll", 102, 154, 189, 195), c.x, 1.0f)
            << c.heading << " " << c.velocity.x;
    }
}

TEST_F(PicturesTest, TheAirspeedNeedlePointsAtItsCalibratedAngle) {
    // Clockwise from the top: 100 kt at 132°, 40 kt at 42°, 180 kt at 252°.
    const struct { float knots, degrees; } cases[] = {{100, 132}, {40, 42}, {180, 252}};
    for (const auto& c : cases) {
        fly(heli_, 0, {0, 0, c.knots / 1.94384f});
        draw();
        double x = 0, y = 0;
        for (int row = 0; row < 256; ++row)
            for (int column = 0; column < 256; ++column) {
                const double dx = column + 0.5 - 128, dy = 128 - (row + 0.5), r = std::hypot(dx, dy);
                if (r < 28 || r > 46 || dy < -34) continue; // the needle alone, above the drum window
                if (bright(pixel("Mfd.Airspeed", column, row))) {
                    x += dx;
                    y += dy;
                }
            }
        const double degrees = std::fmod(std::atan2(x, y) * 57.29578 + 360, 360);
        EXPECT_NEAR(degrees, c.degrees, 2) << c.knots;
    }
}

// The drums show through their windows only. At 49.5 kt the tens and ones drums, and at 995 ft
// the hundreds and thousands drums, are half way between two digits: the digits' halves fill the
// windows (rows 168 to 188), and the next digits on the strips, which reach beyond them, stay
// hidden outside: above the frames and below them.
TEST_F(PicturesTest, TheDrumsShowOnlyWhatTheirWindowsShow) {
    heli_->transform().setPosition({0, 995 / 3.28084f, 0});
    fly(heli_, 0, {0, 0, 49.5f / 1.94384f});
    draw();
    auto brightIn = [](const char* surface, int left, int right, int top, int bottom) {
        int n = 0;
        for (int y = top; y <= bottom; ++y)
            for (int x = left; x <= right; ++x) n += bright(pixel(surface, x, y));
        return n;
    };
    const struct {
        const char* surface;
        int left, right; // the windows' columns
    } dials[] = {{"Mfd.Airspeed", 103, 153}, {"Mfd.Altimeter", 97, 159}};
    for (const auto& d : dials) {
        EXPECT_GT(brightIn(d.surface, d.left, d.right, 168, 188), 40) << d.surface << ": the digits";
        EXPECT_EQ(brightIn(d.surface, d.left, d.right, 160, 165), 0) << d.surface << ": above";
        EXPECT_EQ(brightIn(d.surface, d.left, d.right, 191, 193), 0) << d.surface << ": below";
    }
}

TEST_F(PicturesTest, TheTerrainPictureShowsTheBandsOfTheSlopeAheadAndTheLakeInBlue) {
    seconds(3.2f); // the first second waits, then one sweep of two seconds
    world_->findByPath("Cockpit/Elements/Navigation/Compass")->setActive(false);
    world_->findByPath("Cockpit/Elements/Navigation/Map window")->setActive(false);
    world_->findByPath("Cockpit/Elements/Navigation/Heading")->setActive(false);
    draw();
    const auto* taws = heli_->getComponent<TawsImageController>();
    // Picture pixel (tx, ty) is 6 units square; the helicopter's pixel (20, 0) sits at (128, 228).
    auto shown = [](int tx, int ty) { return pixel("Mfd.Navigation", 8 + 6 * tx + 3, 228 - 6 * ty - 3); };
    const struct {
        int ty;
        Color TawsImageController::*band;
    } ahead[] = {
        {0, &TawsImageController::waterBlue},          {3, &TawsImageController::waterBlue},
        {4, &TawsImageController::lowDensityGreen},    {6, &TawsImageController::lowDensityGreen},
        {7, &TawsImageController::highDensityGreen},   {9, &TawsImageController::highDensityGreen},
        {10, &TawsImageController::lowDensityYellow},  {13, &TawsImageController::lowDensityYellow},
        {14, &TawsImageController::highDensityYellow}, {16, &TawsImageController::highDensityYellow},
        {17, &TawsImageController::highDensityRed},    {19, &TawsImageController::highDensityRed},
    };
    for (const auto& a : ahead)
        EXPECT_TRUE(close(shown(20, a.ty), taws->*a.band)) << "straight ahead, row " << a.ty;
    // 45° right at 1310 m: 926 m north, on the 250 m step; the mirror on the left the same.
    EXPECT_TRUE(close(shown(30, 10), taws->lowDensityYellow));
    EXPECT_TRUE(close(shown(10, 10), taws->lowDensityYellow));
    // Beyond the half disc nothing is painted.
    EXPECT_TRUE(close(shown(1, 19), Color::black()));
}

TEST_F(PicturesTest, TheActiveWaypointAndItsLegAreMagentaOnTheMap) {
    heli_->getComponent<FlightPlanController>()->activeWaypoint = 1;
    draw();
    // 120 units per nautical mile from the helicopter at (128, 228): North 60 units up, West and
    // East 30 units left or right and up.
    EXPECT_TRUE(close(pixel("Mfd.Navigation", 128, 168), Magenta, 40)) << "the active waypoint";
    EXPECT_TRUE(close(pixel("Mfd.Navigation", 98, 198), White, 40)) << "the one before";
    EXPECT_TRUE(close(pixel("Mfd.Navigation", 158, 198), White, 40)) << "the one after";
    EXPECT_TRUE(close(pixel("Mfd.Navigation", 113, 183), Magenta, 60)) << "the leg to the active one";
    EXPECT_TRUE(close(pixel("Mfd.Navigation", 143, 183), White, 60)) << "the next leg";
}

// A waypoint right ahead under the heading box (111 units, 1713 m, north) does not hide the
// heading: the box is drawn over the map.
TEST_F(PicturesTest, TheHeadingBoxStaysOverTheMap) {
    world_->findByPath("FlightPlan/North")->transform().setPosition({0, 0, 1713});
    heli_->getComponent<FlightPlanController>()->activeWaypoint = 1;
    draw();
    int magenta = 0;
    for (int y = 106; y <= 128; ++y)
        for (int x = 103; x <= 153; ++x) magenta += close(pixel("Mfd.Navigation", x, y), Magenta, 60);
    EXPECT_EQ(magenta, 0);
    world_->findByPath("Cockpit/Elements/Navigation/Heading")->setActive(false);
    draw();
    EXPECT_TRUE(close(pixel("Mfd.Navigation", 128, 117 - 7), Magenta, 60)) << "the symbol is there, under it";
}

// The rose stops at its floor, 16 units below its centre, whatever the heading: no tick, label,
// ring or track marker shows under the floor's bar (the display edges used to cut them in half).
TEST_F(PicturesTest, TheRoseIsCutOffCleanlyAtItsFloor) {
    for (float heading : {0.0f, 45.0f, 97.0f, 211.0f}) {
        fly(heli_, heading, {-10, 0, -10}); // the track marker far round, below the floor
        draw();
        int below = 0;
        for (int y = 146; y < 256; ++y) // the bar covers rows 144 and 145
            for (int x = 0; x < 256; ++x) below += pixel("Mfd.Rose", x, y).a > 0;
        EXPECT_EQ(below, 0) << heading;
        EXPECT_TRUE(bright(pixel("Mfd.Rose", 128, 34))) << "the lubber line above the floor";
    }
}

// A leg running east past the outer ring stops at the ring's octagon: the map is clipped to the
// range about the helicopter, not to the display's edges.
TEST_F(PicturesTest, TheMapIsClippedToTheRange) {
    world_->findByPath("FlightPlan/East")->transform().setPosition({5000, 0, 926});
    heli_->getComponent<FlightPlanController>()->activeWaypoint = 2;
    draw();
    // The leg North to East runs 60 units above the helicopter (row 168), east from column 128.
    EXPECT_TRUE(close(pixel("Mfd.Navigation", 200, 168), Magenta, 60)) << "inside the ring";
    for (int x = 240; x < 256; ++x) EXPECT_FALSE(close(pixel("Mfd.Navigation", x, 168), Magenta, 90)) << x;
}

// In climbs and descents of up to 2000 ft/min the needle keeps off the dial's captions: their
// pixels are those drawn with the needle at rest.
TEST_F(PicturesTest, TheVerticalSpeedNeedleKeepsOffTheCaptions) {
    struct Box {
        int left, right, top, bottom;
    };
    std::vector<Box> boxes;
    for (const char* caption : {"Caption", "Unit"}) {
        const auto* r = world_->findByPath(std::string("Cockpit/Elements/VerticalSpeed/") + caption)
                            ->getComponent<RectTransform>();
        const Vector2 at = r->anchoredPosition(), size = r->sizeDelta();
        boxes.push_back({static_cast<int>(128 + at.x - size.x / 2), static_cast<int>(128 + at.x + size.x / 2),
                         static_cast<int>(128 - at.y - size.y / 2),
                         static_cast<int>(128 - at.y + size.y / 2)});
    }
    auto captions = [&] {
        std::vector<Color32> shown;
        for (const Box& b : boxes)
            for (int y = b.top; y < b.bottom; ++y)
                for (int x = b.left; x < b.right; ++x) shown.push_back(pixel("Mfd.VerticalSpeed", x, y));
        return shown;
    };
    fly(heli_, 0, {});
    draw();
    const std::vector<Color32> atRest = captions();
    for (float feetPerMinute : {500.0f, 1000.0f, 1500.0f, 2000.0f, -500.0f, -1000.0f, -2000.0f}) {
        fly(heli_, 0, {0, feetPerMinute / 196.85f, 0});
        draw();
        const std::vector<Color32> shown = captions();
        int changed = 0;
        for (size_t i = 0; i < shown.size(); ++i) changed += !close(shown[i], atRest[i].ToColor(), 8);
        EXPECT_EQ(changed, 0) << feetPerMinute << " ft/min";
    }
}

// The pitch ladder's labels never run under the bank scale: at any pitch that leaves the horizon
// below it, sky surrounds every tick of the scale.
TEST_F(PicturesTest, TheLadderKeepsOffTheBankScale) {
    struct Tick {
        double x0, y0, x1, y1;
    };
    std::vector<Tick> ticks{{-5, 70, 5, 70}}; // the zero tick, 10 × 4
    for (int bank : {-60, -45, -30, -20, -10, 10, 20, 30, 45, 60}) {
        const double length = std::abs(bank) % 30 == 0 ? 12 : 7, a = bank * 0.017453292519943295;
        ticks.push_back(
            {-67 * std::sin(a), 67 * std::cos(a), -(67 + length) * std::sin(a), (67 + length) * std::cos(a)});
    }
    auto distanceToTicks = [&](double x, double y) {
        double nearest = 1e9;
        for (const Tick& t : ticks) {
            const double dx = t.x1 - t.x0, dy = t.y1 - t.y0;
            const double f = std::clamp(((x - t.x0) * dx + (y - t.y0) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
            nearest = std::min(nearest, std::hypot(x - t.x0 - f * dx, y - t.y0 - f * dy));
        }
        return nearest;
    };
    const Color sky{0.16f, 0.45f, 0.85f, 1};
    for (float pitch = -5; pitch <= 30; pitch += 2.5f) {
        fly(heli_, 0, {}, {-pitch, 0, 0});
        draw();
        int touching = 0;
        for (int row = 40; row < 128; ++row)
            for (int column = 40; column < 216; ++column) {
                const double d = distanceToTicks(column + 0.5 - 128, 128 - (row + 0.5));
                if (d > 2.6 && d < 5) touching += !close(pixel("Mfd.Pitch", column, row), sky, 4);
            }
        EXPECT_EQ(touching, 0) << "pitch " << pitch;
    }
    fly(heli_, 0, {});
    draw();
    EXPECT_GT(brightCentreX("Mfd.Pitch", 166, 190, 82, 94), 0)
        << "the right label of the 10 degree rung shows";
}

} // namespace
} // namespace cockpit_test
