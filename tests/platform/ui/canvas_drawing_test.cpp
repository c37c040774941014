// Canvases drawn into surfaces, checked by probing pixels: where widgets land, what is left
// out, fills, rotations, pictures, text, scaling, and a camera drawing its canvas on demand.
#include "ui/drawing/canvas_drawing.h"

#include "engine/engine.h"
#include "ui/layout/hit_test.h"
#include "ui/ui.h"
#include "ui/widgets/button.h"
#include "ui/widgets/raw_image.h"
#include "ui/widgets/rect_mask_2d.h"
#include "ui/widgets/text.h"
#include "ui_test_support.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

class CanvasDrawingTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setConsole(false);
        Log::clear();
        registerUiClasses();
        Screen::width = 200;
        Screen::height = 100;
        canvasObject = world.createObject("Canvas");
        canvas = canvasObject->addComponent<Canvas>();
        canvas->referenceResolution = {200, 100};
        canvas->fitToPicture();
        screen = std::make_shared<RenderTexture>(200, 100);
    }
    void TearDown() override {
        Screen::width = 1280;
        Screen::height = 720;
        Log::setConsole(true);
    }

    Image* image(const char* name, Vector2 at, Vector2 size, Color color, GameObject* parent = nullptr) {
        GameObject* o = world.createObject(name, parent ? parent : canvasObject);
        auto* i = o->addComponent<Image>();
        i->color = color;
        RectTransform& r = RectTransform::of(*o);
        r.setSizeDelta(size);
        r.setAnchoredPosition(at);
        return i;
    }
    Text* text(const char* name, Vector2 at, Vector2 size, const std::string& words) {
        GameObject* o = world.createObject(name, canvasObject);
        auto* t = o->addComponent<Text>();
        t->text = words;
        RectTransform& r = RectTransform::of(*o);
        r.setSizeDelta(size);
        r.setAnchoredPosition(at);
        return t;
    }
    void draw() { drawScreen(*screen); }
    // Pixels counted from the top left, as in a picture viewer.
    Color32 at(int x, int y) const { return screen->GetPixel32(x, screen->height() - 1 - y); }
    // Pixels in [x0, x1) × [y0, y1) brighter than the black background.
    int ink(int x0, int y0, int x1, int y1) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += at(x, y).r + at(x, y).g + at(x, y).b > 96;
        return n;
    }

    World world;
    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
    std::shared_ptr<RenderTexture> screen;
};

constexpr Color32 black{0, 0, 0, 255};

bool near(Color32 a, Color32 b, int tolerance = 3) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance && std::abs(a.a - b.a) <= tolerance;
}

TEST_F(CanvasDrawingTest, AWidgetIsDrawnInsideItsRectangleAndNowhereElse) {
    // 40 × 20 units at (30, 10) from the canvas centre: pixels 110..150 across, 30..50 down.
    image("Box", {30, 10}, {40, 20}, Color{1, 0.5f, 0, 1});
    draw();
    EXPECT_TRUE(near(at(130, 40), {255, 128, 0, 255}));
    for (auto [x, y] : {std::pair{108, 40}, {152, 40}, {130, 28}, {130, 52}, {100, 50}})
        EXPECT_TRUE(near(at(x, y), black)) << x << "," << y;
    EXPECT_TRUE(near(at(111, 31), {255, 128, 0, 255})) << "just inside the corner";
    // Hit-testing and drawing agree on where the widget is.
    const Vector2 centre = *widgetCentre(*world.findByPath("Canvas/Box"));
    EXPECT_EQ(centre, (Vector2{30, 10}));
}

TEST_F(CanvasDrawingTest, InactiveObjectsDisabledWidgetsAndDisabledCanvasesAreNotDrawn) {
    Image* hidden = image("Hidden", {-60, 0}, {20, 20}, Color::red());
    Image* off = image("Off", {0, 0}, {20, 20}, Color::red());
    Image* parent = image("Parent", {60, 0}, {20, 20}, Color::clear());
    image("Child", {0, 0}, {10, 10}, Color::green(), parent->gameObject());
    hidden->gameObject()->setActive(false);
    off->setEnabled(false);
    parent->setEnabled(false); // its own picture only: the child still shows
    draw();
    EXPECT_TRUE(near(at(40, 50), black));
    EXPECT_TRUE(near(at(100, 50), black));
    EXPECT_TRUE(near(at(160, 50), {0, 255, 0, 255}));
    canvas->setEnabled(false);
    draw();
    EXPECT_TRUE(near(at(160, 50), black));
}

TEST_F(CanvasDrawingTest, LaterSiblingsAreOnTopAndButtonsThatCannotBePressedAreGreyed) {
    image("Under", {0, 0}, {40, 40}, Color::red());
    Image* over = image("Over", {0, 0}, {20, 20}, Color::white());
    auto* button = over->gameObject()->addComponent<Button>();
    draw();
    EXPECT_TRUE(near(at(100, 50), {255, 255, 255, 255}));
    EXPECT_TRUE(near(at(85, 50), {255, 0, 0, 255}));
    button->interactable = false;
    draw();
    // Half-transparent grey over red.
    EXPECT_TRUE(near(at(100, 50), {227, 99, 99, 255}, 4)) << int(at(100, 50).r) << "," << int(at(100, 50).g);
}

TEST_F(CanvasDrawingTest, ARotatedImageTurnsCounterClockwiseAboutItsPivot) {
    Image* bar = image("Bar", {0, 0}, {60, 10}, Color::white());
    bar->transform().setLocalEulerAngles({0, 0, 90});
    draw();
    EXPECT_TRUE(near(at(100, 25), {255, 255, 255, 255})) << "above the centre";
    EXPECT_TRUE(near(at(100, 75), {255, 255, 255, 255})) << "below the centre";
    EXPECT_TRUE(near(at(75, 50), black)) << "where the bar lay before turning";
    // 45°: the bar's right end rises to the upper right.
    bar->transform().setLocalEulerAngles({0, 0, 45});
    draw();
    EXPECT_TRUE(near(at(118, 32), {255, 255, 255, 255}));
    EXPECT_TRUE(near(at(118, 68), black));
}

// A window of 40 × 20 units at the centre over a strip 20 × 80 tall: the strip shows inside
// the window only, the window turned with it; without the mask, or with it off, it shows whole.
TEST_F(CanvasDrawingTest, ARectMaskClipsItsWidgetAndWhatIsUnderItToItsRectangle) {
    Image* window = image("Window", {0, 0}, {40, 20}, Color{0, 0, 1, 1});
    image("Strip", {0, 0}, {20, 80}, Color::white(), window->gameObject());
    image("Beside", {60, 0}, {10, 80}, Color::red());
    auto* mask = window->gameObject()->addComponent<RectMask2D>();
    draw();
    EXPECT_TRUE(near(at(100, 50), {255, 255, 255, 255})) << "the strip in the window";
    EXPECT_TRUE(near(at(85, 50), {0, 0, 255, 255})) << "the window's own picture";
    for (int y : {39, 38, 20, 61, 62, 80}) EXPECT_TRUE(near(at(100, y), black)) << "outside, row " << y;
    EXPECT_TRUE(near(at(160, 20), {255, 0, 0, 255})) << "a sibling is not clipped";
    // Turned a quarter, the window stands 20 × 40 and the strip lies 80 × 20 across it.
    window->transform().setLocalEulerAngles({0, 0, 90});
    draw();
    EXPECT_TRUE(near(at(100, 50), {255, 255, 255, 255}));
    EXPECT_TRUE(near(at(100, 35), {0, 0, 255, 255}));
    EXPECT_TRUE(near(at(120, 50), black)) << "the strip beyond the turned window";
    mask->setEnabled(false);
    draw();
    EXPECT_TRUE(near(at(120, 50), {255, 255, 255, 255}));
}

TEST_F(CanvasDrawingTest, FilledImagesShowTheirFraction) {
    struct Case {
        Image::FillMethod method;
        int origin;
        bool clockwise;
        float amount;
        std::pair<int, int> filled, empty; // probes in a 60 × 60 image centred on the screen
    };
    const Case cases[] = {
        {Image::FillMethod::Horizontal, 0, true, 0.5f, {80, 50}, {120, 50}},  // left half
        {Image::FillMethod::Horizontal, 1, true, 0.5f, {120, 50}, {80, 50}},  // right half
        {Image::FillMethod::Vertical, 0, true, 0.25f, {100, 75}, {100, 55}},  // bottom quarter
        {Image::FillMethod::Radial360, 2, true, 0.25f, {115, 35}, {85, 35}},  // from the top, clockwise
        {Image::FillMethod::Radial360, 2, false, 0.25f, {85, 35}, {115, 35}}, // from the top, counter
        {Image::FillMethod::Radial90, 0, true, 0.5f, {85, 25}, {120, 45}},    // from the left edge, about the
                                                                              // corner
        {Image::FillMethod::Radial180, 0, true, 0.5f, {85, 55}, {115, 55}},   // from the bottom edge
    };
    Image* dial = image("Dial", {0, 0}, {60, 60}, Color::green());
    dial->imageType = Image::Type::Filled;
    for (const Case& c : cases) {
        dial->fillMethod = c.method;
        dial->fillOrigin = c.origin;
        dial->fillClockwise = c.clockwise;
        dial->setFillAmount(c.amount);
        draw();
        const int method = static_cast<int>(c.method);
        EXPECT_TRUE(near(at(c.filled.first, c.filled.second), {0, 255, 0, 255}))
            << method << " origin " << c.origin;
        EXPECT_TRUE(near(at(c.empty.first, c.empty.second), black)) << method << " origin " << c.origin;
    }
    dial->setFillAmount(0);
    draw();
    EXPECT_EQ(ink(70, 20, 130, 80), 0);
}

TEST_F(CanvasDrawingTest, PicturesAreCutFromTheirTextureAndTinted) {
    // A 2 × 1 picture, red then blue; the sprite takes the right (blue) pixel only.
    auto texture = std::make_shared<Texture2D>(2, 1);
    texture->filterMode = FilterMode::Point;
    texture->SetPixel(0, 0, Color::red());
    texture->SetPixel(1, 0, Color::blue());
    Image* whole = image("Whole", {-50, 0}, {40, 20}, Color::white());
    whole->setSprite(Sprite::Create(texture, {0, 0, 2, 1}));
    Image* part = image("Part", {50, 0}, {40, 20}, Color{1, 1, 1, 1});
    part->setSprite(Sprite::Create(texture, {1, 0, 1, 1}));
    draw();
    EXPECT_TRUE(near(at(40, 50), {255, 0, 0, 255}));
    EXPECT_TRUE(near(at(60, 50), {0, 0, 255, 255}));
    EXPECT_TRUE(near(at(135, 50), {0, 0, 255, 255}));
    EXPECT_TRUE(near(at(165, 50), {0, 0, 255, 255}));
    // A tint multiplies every pixel.
    whole->color = Color{0.5f, 1, 1, 1};
    draw();
    EXPECT_TRUE(near(at(40, 50), {128, 0, 0, 255}));
    // Pixels painted later show after Apply().
    texture->SetPixel(0, 0, Color::green());
    texture->Apply();
    draw();
    EXPECT_TRUE(near(at(40, 50), {0, 255, 0, 255}));
}

TEST_F(CanvasDrawingTest, TextIsWrittenInItsRectangleAlignedAndClipped) {
    Text* label = text("Label", {0, 0}, {160, 40}, "Play");
    label->fontSize = 24;
    label->alignment = TextAnchor::MiddleCenter;
    draw();
    // Ink in the middle of the box, none at its left and right ends.
    EXPECT_GT(ink(80, 35, 120, 65), 40);
    EXPECT_EQ(ink(20, 30, 60, 70), 0);
    EXPECT_EQ(ink(140, 30, 180, 70), 0);
    label->alignment = TextAnchor::UpperLeft;
    draw();
    EXPECT_GT(ink(20, 30, 60, 50), 40);
    EXPECT_EQ(ink(100, 30, 180, 70), 0);

    // A word longer than the box stops at its edge; lines that do not fit are left out.
    label->text = "Unbreakablewordthatrunsfar";
    label->horizontalOverflow = HorizontalWrapMode::Wrap;
    draw();
    EXPECT_GT(ink(150, 30, 180, 70), 0);
    EXPECT_EQ(ink(180, 0, 200, 100), 0);
    label->text = "one\ntwo\nthree\nfour";
    label->fontSize = 16;
    draw();
    EXPECT_GT(ink(20, 30, 60, 50), 0);
    EXPECT_EQ(ink(0, 70, 200, 100), 0) << "lines past the box's height";
    label->verticalOverflow = VerticalWrapMode::Overflow;
    draw();
    EXPECT_EQ(ink(0, 70, 200, 100), 0) << "still clipped to the rectangle";
}

TEST_F(CanvasDrawingTest, TheCanvasScalesFromItsReferenceResolution) {
    Screen::width = 400;
    Screen::height = 200;
    canvas->fitToPicture();
    EXPECT_FLOAT_EQ(canvas->scaleFactor, 2);
    EXPECT_EQ(RectTransform::of(*canvasObject).size(), (Vector2{200, 100}));
    image("Box", {30, 10}, {40, 20}, Color::red());
    screen = std::make_shared<RenderTexture>(400, 200);
    draw();
    EXPECT_TRUE(near(at(222, 62), {255, 0, 0, 255}));
    EXPECT_TRUE(near(at(298, 98), {255, 0, 0, 255}));
    EXPECT_TRUE(near(at(302, 80), black));
}

TEST_F(CanvasDrawingTest, AScreenOfAnotherShapeShowsTheWholeReferenceByDefault) {
    // The reference is 2:1; the canvas grows past it along the looser side only.
    struct Case {
        int width, height;
        ScreenMatchMode mode;
        float scale;
        Vector2 size;
    };
    const Case cases[] = {
        {800, 200, ScreenMatchMode::Expand, 2, {400, 100}}, // wider: more width
        {400, 400, ScreenMatchMode::Expand, 2, {200, 200}}, // squarer: more height
        {800, 200, ScreenMatchMode::Shrink, 4, {200, 50}},  // the reference's height cut
        {800, 200, ScreenMatchMode::MatchWidthOrHeight, 2.828f, {282.8f, 70.7f}},
    };
    for (const Case& c : cases) {
        Screen::width = c.width;
        Screen::height = c.height;
        canvas->screenMatchMode = c.mode;
        canvas->fitToPicture();
        EXPECT_NEAR(canvas->scaleFactor, c.scale, 0.01f) << c.width << "x" << c.height;
        EXPECT_NEAR(RectTransform::of(*canvasObject).size().x, c.size.x, 0.1f) << c.width << "x" << c.height;
        EXPECT_NEAR(RectTransform::of(*canvasObject).size().y, c.size.y, 0.1f) << c.width << "x" << c.height;
    }
    // Anchored to the right edge, a widget follows that edge out.
    canvas->screenMatchMode = ScreenMatchMode::Expand;
    Screen::width = 800;
    Screen::height = 200;
    canvas->fitToPicture();
    Image* box = image("Corner", {-10, 0}, {20, 20}, Color::red());
    auto& rect = RectTransform::of(*box->gameObject());
    rect.setAnchorMin({1, 0.5f});
    rect.setAnchorMax({1, 0.5f});
    rect.setAnchoredPosition({-10, 0});
    screen = std::make_shared<RenderTexture>(800, 200);
    draw();
    EXPECT_TRUE(near(at(765, 100), {255, 0, 0, 255}));
    EXPECT_TRUE(near(at(755, 100), black));
}

TEST_F(CanvasDrawingTest, ACameraDrawsItsCanvasIntoItsSurfaceOnDemand) {
    uitest::ScratchDir dir;
    GameObject* eye = world.createObject("DisplayCamera");
    auto* camera = eye->addComponent<Camera>();
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = Color::black();
    camera->targetTexture = std::make_shared<RenderTexture>(64, 64);
    camera->setEnabled(false);
    GameObject* displayObject = world.createObject("Display");
    auto* display = displayObject->addComponent<Canvas>();
    display->renderMode = RenderMode::ScreenSpaceCamera;
    display->worldCamera = Ref<Camera>(camera);
    display->referenceResolution = {128, 128};
    display->fitToPicture();
    EXPECT_EQ(RectTransform::of(*displayObject).size(), (Vector2{128, 128}));
    image("Needle", {0, 32}, {16, 64}, Color::yellow(), displayObject);

    camera->Render();
    RenderTexture& surface = *camera->targetTexture;
    EXPECT_EQ(camera->renderCount(), 1);
    EXPECT_TRUE(near(surface.GetPixel32(32, 48), {255, 255, 0, 255}));
    EXPECT_TRUE(near(surface.GetPixel32(32, 16), black));
    EXPECT_TRUE(near(surface.GetPixel32(10, 48), black));
    // The display's canvas is the camera's, not the screen's; a RawImage shows its surface there.
    draw();
    EXPECT_EQ(ink(0, 0, 200, 100), 0);
    GameObject* shown = world.createObject("Shown", canvasObject);
    shown->addComponent<RawImage>()->setRenderTexture(camera->targetTexture);
    RectTransform::of(*shown).setSizeDelta({64, 64});
    draw();
    EXPECT_TRUE(near(at(100, 34), {255, 255, 0, 255})) << "the needle, upper half of the middle";
    EXPECT_TRUE(near(at(100, 66), black));

    ASSERT_TRUE(surface.writePng(dir.path() / "display.png"));
    auto back = Texture2D::loadPng(dir.path() / "display.png");
    ASSERT_TRUE(back);
    EXPECT_TRUE(near(back->GetPixel32(32, 48), {255, 255, 0, 255}));

    // Only counted when pictures are turned off.
    Camera::setDrawing(false);
    surface.pixels()[0] = 0;
    camera->Render();
    Camera::setDrawing(true);
    EXPECT_EQ(camera->renderCount(), 2);
    EXPECT_EQ(surface.GetPixel32(0, 63).a, 0);
}

// A surface cleared to a transparent colour shows only what was drawn when it is laid over
// another picture.
TEST_F(CanvasDrawingTest, ATransparentBackgroundLeavesTheSurfaceClearToLayer) {
    auto* camera = world.createObject("OverlayCamera")->addComponent<Camera>();
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = Color{1, 0, 0, 0};
    camera->targetTexture = std::make_shared<RenderTexture>(64, 64);
    GameObject* overlayObject = world.createObject("Overlay");
    auto* overlay = overlayObject->addComponent<Canvas>();
    overlay->renderMode = RenderMode::ScreenSpaceCamera;
    overlay->worldCamera = Ref<Camera>(camera);
    overlay->referenceResolution = {64, 64};
    overlay->fitToPicture();
    image("Mark", {0, 0}, {8, 8}, Color::yellow(), overlayObject);
    camera->Render();
    EXPECT_TRUE(near(camera->targetTexture->GetPixel32(2, 2), {0, 0, 0, 0}));
    EXPECT_TRUE(near(camera->targetTexture->GetPixel32(32, 32), {255, 255, 0, 255}));

    image("Under", {0, 0}, {200, 100}, Color::blue());
    GameObject* shown = world.createObject("Shown", canvasObject);
    shown->addComponent<RawImage>()->setRenderTexture(camera->targetTexture);
    RectTransform::of(*shown).setSizeDelta({64, 64});
    draw();
    EXPECT_TRUE(near(at(100, 50), {255, 255, 0, 255})) << "the mark";
    EXPECT_TRUE(near(at(80, 40), {0, 0, 255, 255})) << "what lies under the clear part";
}

} // namespace
} // namespace engine
