#include "engine/engine.h"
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
    const Vector2 centre = *widgetCentre(*button);
    EXPECT_EQ(topmostWidgetAt(centre), lock);
    lock->setActive(false);
    EXPECT_EQ(topmostWidgetAt(centre), button);
    EXPECT_EQ(topmostWidgetAt({500, 500}), nullptr);
}

TEST_F(HitTest, RectanglesFollowPositionRotationAndImagesCount) {
    GameObject* bar = widget("Bar", {200, 0}, {100, 10});
    EXPECT_EQ(topmostWidgetAt({240, 0}), bar);
    EXPECT_EQ(topmostWidgetAt({200, 40}), nullptr);
    bar->transform().setLocalEulerAngles({0, 0, 90}); // now tall and thin
    EXPECT_EQ(topmostWidgetAt({200, 40}), bar);
    EXPECT_EQ(topmostWidgetAt({240, 0}), nullptr);

    GameObject* picture = world.createObject("Picture");
    picture->addComponent<Image>();
    RectTransform::of(*picture).setSizeDelta({50, 50});
    EXPECT_EQ(topmostWidgetAt({0, 0}), picture);
    picture->getComponent<Image>()->raycastTarget = false; // decoration: taps go through
    EXPECT_EQ(topmostWidgetAt({0, 0}), nullptr);
    EXPECT_FALSE(widgetCentre(*world.createObject("Plain")).has_value());
}

} // namespace
} // namespace engine
