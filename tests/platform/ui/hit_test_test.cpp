/*
 * Checks which widget a point lands on when rectangles overlap, turn, get hidden or stop taking
 * taps. The fixture tests lay widgets straight in a world with no canvas and ask topmostWidgetAt
 * about plain coordinates. The canvas test also draws the screen and reads a pixel back, so what
 * is seen and what is hit are compared for one and the same layout.
 */
#include "engine/engine.h"
#include "ui/drawing/canvas_drawing.h"
#include "ui/layout/canvas.h"
#include "ui/layout/hit_test.h"
#include "ui/layout/rect_transform.h"
#include "ui/ui.h"
#include "ui/widgets/button.h"
#include "ui/widgets/image.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

class HitTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setConsole(false);
        registerUiClasses();
    }
    // With no parent the widget is a root with no rectangle around it, so its anchored position is
    // also its place in the world, and the tests pick their points from that.
    GameObject* widget(const char* name, Vector2 at, Vector2 size, GameObject* parent = nullptr) {
        GameObject* o = world.createObject(name, parent);
        o->addComponent<Button>();
        RectTransform& r = RectTransform::of(*o);
        r.setSizeDelta(size);
        r.setAnchoredPosition(at);
        return o;
    }
    World world;
};

TEST_F(HitTest, TheLaterOfOverlappingWidgetsIsOnTopAndInactiveOnesAreSkipped) {
    GameObject* button = widget("Button", {0, 0}, {100, 100});
    GameObject* lock = widget("Lock", {0, 0}, {100, 100});
    // The two rectangles are equal, so this point is inside both and object order alone decides
    // which one is hit.
    const Vector2 centre = *widgetCentre(*button);
    EXPECT_EQ(topmostWidgetAt(centre), lock);
    lock->setActive(false);
    EXPECT_EQ(topmostWidgetAt(centre), button);
    EXPECT_EQ(topmostWidgetAt({500, 500}), nullptr);
}

TEST_F(HitTest, RectanglesFollowPositionRotationAndImagesCount) {
    GameObject* bar = widget("Bar", {200, 0}, {100, 10});
    // Unturned, the bar covers x 150 to 250 and y -5 to 5.
    EXPECT_EQ(topmostWidgetAt({240, 0}), bar);
    EXPECT_EQ(topmostWidgetAt({200, 40}), nullptr);
    // After the quarter turn about its centre it covers x 195 to 205 and y -50 to 50, so the two
    // points above swap results.
    bar->transform().setLocalEulerAngles({0, 0, 90}); // now tall and thin
    EXPECT_EQ(topmostWidgetAt({200, 40}), bar);
    EXPECT_EQ(topmostWidgetAt({240, 0}), nullptr);

    GameObject* picture = world.createObject("Picture");
    picture->addComponent<Image>();
    RectTransform::of(*picture).setSizeDelta({50, 50});
    EXPECT_EQ(topmostWidgetAt({0, 0}), picture);
    // The turned bar starts at x 195, well clear of the origin, so nothing is left there to hit.
    picture->getComponent<Image>()->raycastTarget = false; // decoration: taps go through
    EXPECT_EQ(topmostWidgetAt({0, 0}), nullptr);
    EXPECT_FALSE(widgetCentre(*world.createObject("Plain")).has_value());
}

// Two overlay canvases, each with a picture over the same spot, made in object order "First"
// then "Second". The tap must reach the picture drawn on top, whatever the object order.
TEST(HitTestCanvases, TapsReachTheCanvasDrawnOnTop) {
    struct Case {
        const char* name;
        int firstOrder, secondOrder;
        bool firstTakesTaps, firstEnabled;
        const char* seen; // the picture drawn on top
        const char* hit;  // where the tap lands
    };
    // What is seen and what is hit differ in one row: with raycastTarget off the higher red
    // picture is still drawn, yet the tap falls to the blue one below.
    const Case cases[] = {
        {"higher order first in object order", 1, 0, true, true, "First", "First"},
        {"lower order first in object order", 0, 1, true, true, "Second", "Second"},
        {"equal orders: the later object", 3, 3, true, true, "Second", "Second"},
        {"a higher decoration lets the tap through", 1, 0, false, true, "First", "Second"},
        {"a disabled higher canvas is not there", 1, 0, true, false, "Second", "Second"},
    };
    Log::setConsole(false);
    registerUiClasses();
    Screen::width = 200;
    Screen::height = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // topmostWidgetAt is given no world, so each case builds its own and the pictures of
        // earlier cases are gone.
        World world;
        auto layer = [&](const char* name, int order, Color color) {
            GameObject* root = world.createObject(std::string(name) + "Canvas");
            auto* canvas = root->addComponent<Canvas>();
            canvas->referenceResolution = {200, 100};
            canvas->sortingOrder = order;
            canvas->fitToPicture();
            GameObject* picture = world.createObject(name, root);
            picture->addComponent<Image>()->color = color;
            RectTransform::of(*picture).setSizeDelta({40, 40});
            return picture;
        };
        GameObject* first = layer("First", c.firstOrder, Color{1, 0, 0, 1});
        layer("Second", c.secondOrder, Color{0, 0, 1, 1});
        first->getComponent<Image>()->raycastTarget = c.firstTakesTaps;
        // Only the Canvas component is switched off. The picture's object stays active, so the hit
        // test has to take the canvas above it into account.
        first->parent()->getComponent<Canvas>()->setEnabled(c.firstEnabled);

        RenderTexture screen(200, 100);
        drawScreen(screen);
        // The middle of the 200 x 100 screen, inside both centred 40 x 40 pictures: they cover x
        // 80 to 120 and y 30 to 70.
        const Color32 pixel = screen.GetPixel32(100, 50);
        // The std::string on the right makes this compare text; two char pointers would be
        // compared by address.
        EXPECT_EQ(pixel.r > 128 ? "First" : pixel.b > 128 ? "Second" : "none", std::string(c.seen));
        const Vector2 centre = *widgetCentre(*first);
        const GameObject* top = topmostWidgetAt(centre);
        EXPECT_EQ(top ? top->name() : "none", c.hit);
    }
    // The screen size is static and outlives the test, so it is set again for the tests that run
    // later in the process.
    Screen::width = 1280;
    Screen::height = 720;
    Log::setConsole(true);
}

} // namespace
} // namespace engine
