// A touch HUD laid out by the player: placements kept as settings, the HUD following them, the
// editor's drag and size writing them, and sending back a control let go over another or off
// the screen.
#include "ui/touch/hud_layout.h"
#include "ui/touch/hud_layout_editor.h"

#include "engine/engine.h"
#include "input/input.h"
#include "settings_canvas_test.h"
#include "support/test_folder.h"
#include "ui/layout/canvas.h"
#include "ui/layout/rect_transform.h"
#include "ui/settings/slider.h"
#include "ui/ui.h"
#include "ui/widgets/image.h"
#include "ui/widgets/text.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace engine {
namespace {

// Builds a small HUD of two controls under the canvas that the base fixture provides. A control's
// anchored position counts from the screen's centre, so its screen point is that position plus
// (640, 360): Jump at (400, -200) is centred on (1040, 160). The pointer coordinates in the tests
// rest on this sum.
class HudLayoutTest : public uitest::SettingsCanvasTest {
protected:
    HudLayoutTest() : SettingsCanvasTest("ui_hud_layout") {}
    void SetUp() override {
        SettingsCanvasTest::SetUp();
        hud = world.createObject("HUD", canvas);
        // The HUD stays off while it is built, so each test can store settings or add the editor
        // first. Switching it on is then what applies the layout.
        hud->setActive(false);
        RectTransform& whole = RectTransform::of(*hud); // the screen, 1280 x 720
        whole.setAnchorMin({0, 0});
        whole.setAnchorMax({1, 1});
        whole.setSizeDelta({0, 0});
        jump = control("Jump", {400, -200}, {100, 90});
        pause = control("PauseButton", {580, 320}, {70, 60});
        layout = hud->addComponent<HudLayout>();
        layout->controls = {jump, pause};
    }
    // Makes a control under the HUD, so hud has to exist before this is called. The pointer
    // returned belongs to the new object and stays of use only as long as that object lives.
    RectTransform* control(const char* name, Vector2 at, Vector2 size) {
        GameObject* o = world.createObject(name, hud);
        o->addComponent<Image>();
        RectTransform& r = RectTransform::of(*o);
        r.setSizeDelta(size);
        r.setAnchoredPosition(at);
        return &r;
    }

    GameObject* hud = nullptr;
    RectTransform* jump = nullptr;
    RectTransform* pause = nullptr;
    HudLayout* layout = nullptr;
};

TEST_F(HudLayoutTest, PlacementsReadBackAndBadOnesAreIgnored) {
    const auto p = HudPlacement::parse("-12.5 30 1.25");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->offset, (Vector2{-12.5f, 30}));
    EXPECT_FLOAT_EQ(p->scale, 1.25f);
    EXPECT_EQ(HudPlacement::parse(p->text())->text(), p->text());
    // Refused in turn: empty text, too few numbers, too many, words, and a number that is not
    // finite.
    for (const char* bad : {"", "1 2", "1 2 3 4", "a b c", "1 nan 1"})
        EXPECT_FALSE(HudPlacement::parse(bad)) << bad;
    EXPECT_FLOAT_EQ(HudPlacement::parse("0 0 9")->scale, HudLayout::MaxScale) << "sizes are kept in range";
}

TEST_F(HudLayoutTest, TheHudTakesItsLayoutAndFollowsChanges) {
    SettingsStore::SetString("hud.layout.Jump", "-100 40 1.5");
    SettingsStore::SetString("hud.layout.PauseButton", "not a layout");
    hud->setActive(true);
    // The stored offset is added to the scene's place and the scale multiplies the scene's size:
    // 400 - 100 = 300, -200 + 40 = -160, 100 * 1.5 = 150 and 90 * 1.5 = 135.
    EXPECT_EQ(jump->anchoredPosition(), (Vector2{300, -160}));
    EXPECT_EQ(jump->sizeDelta(), (Vector2{150, 135}));
    EXPECT_EQ(pause->anchoredPosition(), (Vector2{580, 320})) << "a bad setting leaves the scene's place";
    SettingsStore::DeleteKey("hud.layout.Jump");
    // A setting changed while the HUD is showing is picked up by the next frame. The scene's own
    // place and size come back, so the layout must remember them apart from the values it has
    // applied.
    world.runFrame();
    EXPECT_EQ(jump->anchoredPosition(), (Vector2{400, -200}));
    EXPECT_EQ(jump->sizeDelta(), (Vector2{100, 90}));
}

// Jump sits at the screen's pixel (1040, 160): a drag of 60 right and 30 up moves it that far
// and is saved when let go; the slider sizes the chosen control; reset puts all back.
TEST_F(HudLayoutTest, TheEditorMovesAndSizesTheChosenControl) {
    GameObject* track = world.createObject("Size", canvas);
    RectTransform::of(*track).setSizeDelta({200, 40});
    auto* slider = track->addComponent<Slider>();
    slider->minValue = HudLayout::MinScale;
    slider->maxValue = HudLayout::MaxScale;
    auto* editor = hud->addComponent<HudLayoutEditor>();
    editor->sizeSlider = slider;
    hud->setActive(true);
    world.runFrame();

    // The press gets a frame of its own before the move, so the drag is measured from the point
    // where it began.
    Input::pointerDown({1040, 160});
    world.runFrame();
    Input::pointerMove({1100, 190});
    world.runFrame();
    EXPECT_EQ(jump->anchoredPosition(), (Vector2{460, -170}));
    Input::pointerUp();
    world.runFrames(2);
    SettingsStore::reload();
    EXPECT_EQ(SettingsStore::GetString("hud.layout.Jump"), "60 30 1");

    slider->setValue(1.4f, false);
    // The control dragged last is still the chosen one after the pointer lets go. Its scale is
    // written beside the offset already stored, which stays 60 30.
    editor->ResizeChosen();
    EXPECT_EQ(jump->sizeDelta(), (Vector2{140, 126}));
    EXPECT_EQ(SettingsStore::GetString("hud.layout.Jump"), "60 30 1.4");
    EXPECT_FALSE(SettingsStore::HasKey("hud.layout.PauseButton")) << "only the chosen one";

    editor->ResetAll();
    EXPECT_FALSE(SettingsStore::HasKey("hud.layout.Jump"));
    EXPECT_EQ(jump->anchoredPosition(), (Vector2{400, -200}));
}

TEST_F(HudLayoutTest, ControlsAreNamedForThePlayerByTheirObjects) {
    for (auto [object, shown] : {std::pair{"FireRight", "FIRE RIGHT"}, std::pair{"PauseButton", "PAUSE"},
                                 std::pair{"SwitchWeapon", "SWITCH WEAPON"}, std::pair{"Jump", "JUMP"}})
        EXPECT_EQ(HudLayoutEditor::displayName(object), shown);
}

// Jump at the screen's point (1040, 160), the pause button at (1220, 680) (y up).
TEST_F(HudLayoutTest, AControlLetGoOverAnotherOrOffTheScreenGoesBackWithAWarning) {
    GameObject* track = world.createObject("Size", canvas);
    RectTransform::of(*track).setSizeDelta({200, 40});
    auto* slider = track->addComponent<Slider>();
    slider->minValue = HudLayout::MinScale;
    slider->maxValue = HudLayout::MaxScale;
    Text* warning = world.createObject("Warning", canvas)->addComponent<Text>();
    auto* editor = hud->addComponent<HudLayoutEditor>();
    editor->sizeSlider = slider;
    editor->warningText = warning;
    hud->setActive(true);
    world.runFrame();
    EXPECT_FALSE(warning->gameObject()->activeSelf()) << "nothing to say of the scene's layout";
    // Leaves the pointer down, so a test can look at the warning in mid-drag before calling letGo.
    auto drag = [&](Vector2 from, Vector2 to) {
        Input::pointerDown(from);
        world.runFrame();
        Input::pointerMove(to);
        world.runFrame();
    };
    auto letGo = [&] {
        Input::pointerUp();
        world.runFrames(2);
    };

    // Jump's centre would come to (1210, 660), covering x 1160 to 1260 and y 615 to 705. That
    // meets the pause button's 1185 to 1255 by 650 to 710 but stays on the screen, so only the
    // overlap can be the reason given.
    drag({1040, 160}, {1210, 660});
    EXPECT_EQ(warning->text, "JUMP WOULD COVER PAUSE");
    EXPECT_TRUE(warning->gameObject()->activeSelf());
    letGo();
    EXPECT_EQ(jump->anchoredPosition(), (Vector2{400, -200})) << "back where the drag began";
    EXPECT_EQ(warning->text, "JUMP WENT BACK: IT WOULD COVER PAUSE");
    SettingsStore::reload();
    EXPECT_EQ(HudLayout::stored("Jump").offset, (Vector2{0, 0})) << "and saved there";

    // This starts from Jump's first place, as the drag before was undone. At (1100, 70) it spans y
    // 25 to 115, inside the screen and far below the pause button.
    drag({1040, 160}, {1100, 70});
    letGo();
    EXPECT_EQ(jump->anchoredPosition(), (Vector2{460, -290})) << "a move clear of the others stays";
    EXPECT_FALSE(warning->gameObject()->activeSelf());

    // Centred on x 1240 and 100 wide, Jump would reach 1290, past the screen's 1280. It goes back
    // to the last accepted place, not to the scene's.
    drag({1100, 70}, {1240, 70});
    EXPECT_EQ(warning->text, "JUMP WOULD LEAVE THE SCREEN");
    letGo();
    EXPECT_EQ(jump->anchoredPosition(), (Vector2{460, -290}));

    // Sized past the screen's edge: the size it had comes back, on the slider too.
    slider->setValue(1.8f, false);
    // At 1.8 Jump is 162 high, and centred on y 70 it would reach down to -11. At 1.2, tried next,
    // it is 108 high and its lower edge stays at 16.
    editor->ResizeChosen();
    EXPECT_EQ(jump->sizeDelta(), (Vector2{100, 90}));
    EXPECT_FLOAT_EQ(slider->value, 1);
    EXPECT_EQ(warning->text, "JUMP WENT BACK: IT WOULD LEAVE THE SCREEN");
    slider->setValue(1.2f, false);
    editor->ResizeChosen();
    EXPECT_NEAR(jump->sizeDelta().x, 120, 1e-3f);
    EXPECT_FALSE(warning->gameObject()->activeSelf());

    // A layout saved with one control over another is told of when the screen opens.
    hud->setActive(false);
    // The offset puts Jump at (580, 300), just 20 units below the pause button's centre. The
    // setting is written while the HUD is off, and the check follows activation with no frame
    // between, so switching on must itself find the overlap.
    SettingsStore::SetString("hud.layout.Jump", "180 500 1");
    hud->setActive(true);
    EXPECT_EQ(warning->text, "JUMP AND PAUSE OVERLAP: MOVE ONE");
}

} // namespace
} // namespace engine
