#include "ui/layout/rect_transform.h"

#include "engine/engine.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

void expectNear(Vector3 got, Vector3 want) {
    EXPECT_NEAR(got.x, want.x, 1e-4f);
    EXPECT_NEAR(got.y, want.y, 1e-4f);
    EXPECT_NEAR(got.z, want.z, 1e-4f);
}

class RectTransformTest : public ::testing::Test {
protected:
    World world;
    GameObject* panel = world.createObject("Panel");
    RectTransform* panelRect = panel->addComponent<RectTransform>();
    GameObject* widget = world.createObject("Widget", panel);
    RectTransform* rect = widget->addComponent<RectTransform>();

    void SetUp() override { panelRect->setSizeDelta({200, 100}); }
};

TEST_F(RectTransformTest, CentredAnchorsMakeTheAnchoredPositionTheLocalPosition) {
    rect->setAnchoredPosition({10, -20});
    expectNear(widget->transform().localPosition(), {10, -20, 0});
    widget->transform().setLocalPosition({3, 4, 5});
    EXPECT_EQ(rect->anchoredPosition(), (Vector2{3, 4}));
    EXPECT_EQ(rect->anchoredPosition3D(), (Vector3{3, 4, 5}));
    // The root panel has no parent rectangle: its anchored position is its local position too.
    panel->transform().setLocalPosition({7, 8, 0});
    EXPECT_EQ(panelRect->anchoredPosition(), (Vector2{7, 8}));
}

TEST_F(RectTransformTest, AnchorsInTheParentAndStretchingSetPositionAndSize) {
    // Anchored to the parent's top right corner, 10 units in.
    rect->setAnchorMin({1, 1});
    rect->setAnchorMax({1, 1});
    rect->setAnchoredPosition({-10, -10});
    expectNear(widget->transform().localPosition(), {90, 40, 0});

    // Stretched across the parent's width with a 20-unit margin overall.
    rect->setAnchorMin({0, 0.5f});
    rect->setAnchorMax({1, 0.5f});
    rect->setSizeDelta({-20, 30});
    EXPECT_EQ(rect->size(), (Vector2{180, 30}));
    rect->setSize({50, 10});
    EXPECT_EQ(rect->sizeDelta(), (Vector2{-150, 10}));
}

TEST_F(RectTransformTest, ChangingTheParentKeepsChildrenOnTheirAnchors) {
    rect->setAnchorMin({0, 0});
    rect->setAnchorMax({0, 0});
    rect->setAnchoredPosition({5, 5});
    expectNear(widget->transform().localPosition(), {-95, -45, 0});
    panelRect->setSizeDelta({400, 100}); // the bottom left corner moves out
    EXPECT_EQ(rect->anchoredPosition(), (Vector2{5, 5}));
    expectNear(widget->transform().localPosition(), {-195, -45, 0});
    panelRect->setPivot({0, 0}); // now the corner is at the panel's origin
    expectNear(widget->transform().localPosition(), {5, 5, 0});

    // A parent that gains its rectangle late (a canvas waking after its scene was built) keeps
    // what was laid out under it.
    GameObject* late = world.createObject("Late");
    RectTransform& corner = *world.createObject("Corner", late)->addComponent<RectTransform>();
    corner.setAnchorMin({0, 1});
    corner.setAnchorMax({0, 1});
    corner.setAnchoredPosition({24, -20});
    // Deeper down too: a screen stretched over it, with a button in the screen's top left.
    GameObject* screen = world.createObject("Screen", late);
    RectTransform& stretched = *screen->addComponent<RectTransform>();
    stretched.setAnchorMin({0, 0});
    stretched.setAnchorMax({1, 1});
    stretched.setSizeDelta({0, 0});
    RectTransform& button = *world.createObject("Button", screen)->addComponent<RectTransform>();
    button.setAnchorMin({0, 1});
    button.setAnchorMax({0, 1});
    button.setAnchoredPosition({80, -40});
    RectTransform::of(*late).setSizeDelta({1280, 720});
    EXPECT_EQ(corner.anchoredPosition(), (Vector2{24, -20}));
    expectNear(corner.transform().localPosition(), {-616, 340, 0});
    EXPECT_EQ(button.anchoredPosition(), (Vector2{80, -40}));
    expectNear(button.transform().localPosition(), {-560, 320, 0});
}

TEST_F(RectTransformTest, PivotPlacesTheRectangleAndRotationTurnsItCounterClockwise) {
    // A 40 x 2 line pivoting on its left end, turned a quarter turn: it points straight up.
    rect->setSizeDelta({40, 2});
    rect->setPivot({0, 0.5f});
    EXPECT_EQ(rect->rect(), (Rect{0, -1, 40, 2}));
    widget->transform().setLocalEulerAngles({0, 0, 90});
    const auto corners = rect->worldCorners();
    expectNear(corners[0], {1, 0, 0});   // bottom left
    expectNear(corners[2], {-1, 40, 0}); // top right
}

TEST_F(RectTransformTest, ReflectedFieldsReachTheLayout) {
    registerClass<RectTransform>();
    const TypeInfo& type = RectTransform::staticType();
    type.findField("anchoredPosition")->set(*rect, Value(Vector2{1, 2}));
    type.findField("localEulerAngles")->set(*rect, Value(Vector3{0, 0, 30}));
    type.findField("sizeDelta")->set(*rect, Value(Vector2{12, 6}));
    EXPECT_EQ(rect->anchoredPosition(), (Vector2{1, 2}));
    EXPECT_NEAR(widget->transform().localEulerAngles().z, 30, 1e-3f);
    EXPECT_EQ(type.findField("size")->get(*rect).as<Vector2>(), (Vector2{12, 6}));
}

} // namespace
