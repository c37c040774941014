// The tutorial's hints as the mission prefab lays them out: clear of every control and readout of
// the HUD on a 16:9, a 4:3 and a 19.5:9 screen, each pointing at the control it names, and
// readable on its panel whatever is behind it.
#include "mission_fixture.h"
#include "ui/layout/canvas.h"
#include "ui/layout/rect_transform.h"
#include "ui/widgets/image.h"
#include "ui/widgets/text.h"

#include <cmath>
#include <utility>

namespace Vornhollow::testing {

namespace {

struct Box {
    float x0, y0, x1, y1;
    bool meets(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    engine::Vector2 centre() const { return {(x0 + x1) / 2, (y0 + y1) / 2}; }
};

Box boxOf(engine::GameObject& o) {
    const auto corners = engine::RectTransform::of(o).worldCorners();
    Box b{1e9f, 1e9f, -1e9f, -1e9f};
    for (const engine::Vector3& c : corners) {
        b.x0 = std::min(b.x0, c.x);
        b.y0 = std::min(b.y0, c.y);
        b.x1 = std::max(b.x1, c.x);
        b.y1 = std::max(b.y1, c.y);
    }
    return b;
}

// WCAG's relative luminance and contrast.
float luminance(engine::Color c) {
    auto lin = [](float v) { return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b);
}
float contrast(engine::Color a, engine::Color b) {
    const float la = luminance(a) + 0.05f, lb = luminance(b) + 0.05f;
    return std::max(la, lb) / std::min(la, lb);
}
engine::Color over(engine::Color top, engine::Color below) {
    return {top.r * top.a + below.r * (1 - top.a), top.g * top.a + below.g * (1 - top.a),
            top.b * top.a + below.b * (1 - top.a), 1};
}

} // namespace

class TutorialHints : public MissionTest {
protected:
    void SetUp() override {
        MissionTest::SetUp();
        engine::SceneManager::setSceneDirectory(std::string(VH_SOURCE_DIR) +
                                                "/tests/scenarios/mission/scenes");
        ASSERT_TRUE(engine::SceneManager::loadSceneNow("Arena")) << engine::SceneManager::lastError();
    }
    void TearDown() override {
        engine::Screen::width = 1280;
        engine::Screen::height = 720;
        MissionTest::TearDown();
    }
    engine::GameObject& at(const std::string& path) {
        engine::GameObject* o = world->findByPath("Mission/Canvas/" + path);
        EXPECT_TRUE(o) << path;
        return *o;
    }
};

TEST_F(TutorialHints, ClearOfEveryControlPointingAtTheirsAndReadable) {
    const char* const controls[] = {
        "HUD/Joystick",     "HUD/FireLeft",  "HUD/FireRight",  "HUD/Jump",         "HUD/Zoom",
        "HUD/SwitchWeapon", "HUD/Reload",    "HUD/Kills",      "HUD/Ammo",         "HUD/Health",
        "HUD/PauseButton",  "HUD/FrameRate", "HUD/WeaponName", "HUD/ReloadPrompt", "HUD/KillNotice",
        "HUD/HealthPopup",  "HUD/Crosshair", "Minimap"};
    // Each hint and the control it names (the aiming hint lies in the aiming area it names).
    const std::pair<const char*, const char*> hints[] = {
        {"AimPointer", nullptr},
        {"ZoomPointer", "HUD/Zoom"},
        {"FireLeftPointer", "HUD/FireLeft"},
        {"FireRightPointer", "HUD/FireRight"},
        {"SwitchWeaponPointer", "HUD/SwitchWeapon"},
        {"JoystickPointer", "HUD/Joystick"},
        {"JumpPointer", "HUD/Jump"},
    };
    const std::pair<int, int> screens[] = {{1280, 720}, {960, 720}, {1560, 720}};
    for (const auto& [w, h] : screens) {
        SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
        engine::Screen::width = w;
        engine::Screen::height = h;
        engine::Canvas::fitAllToScreen();
        for (const auto& [hint, named] : hints) {
            SCOPED_TRACE(hint);
            engine::GameObject& pointer = at("HUD/Tutorial/" + std::string(hint));
            const Box panel = boxOf(pointer);
            const Box arrow = boxOf(*pointer.find("Arrow"));
            for (const char* control : controls) {
                const Box c = boxOf(at(control));
                EXPECT_FALSE(panel.meets(c) || arrow.meets(c)) << "over " << control;
            }
            if (named) {
                // The arrow's tip lies on the side of the panel toward the control.
                const engine::Vector2 target = boxOf(at(named)).centre();
                EXPECT_LT(engine::Vector2::Distance(arrow.centre(), target),
                          engine::Vector2::Distance(panel.centre(), target) - 10);
            }
        }
    }
    // Gold on the panel, over the brightest sky and the darkest shade alike.
    for (const auto& [hint, named] : hints) {
        engine::GameObject& pointer = at("HUD/Tutorial/" + std::string(hint));
        const engine::Color panel = pointer.getComponent<engine::Image>()->color;
        const engine::Color text = pointer.find("Label")->getComponent<engine::Text>()->color;
        for (engine::Color behind : {engine::Color{1, 1, 1, 1}, engine::Color{0, 0, 0, 1}})
            EXPECT_GE(contrast(text, over(panel, behind)), 4.5f) << hint;
    }
}

} // namespace Vornhollow::testing
