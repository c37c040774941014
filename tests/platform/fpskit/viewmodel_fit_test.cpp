#include "kit_fixture.h"

#include <cmath>

using namespace kit_test;

namespace {

// The arms at the eye, beside the camera, as a player's head holds them.
class ViewmodelFitTest : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        savedWidth = Screen::width;
        savedHeight = Screen::height;
        GameObject* head = object("Head", {3, 1.6f, -2});
        head->transform().setRotation(Quaternion::Euler(10, 40, 0));
        camera = object("Camera", head->transform().position(), head)->addComponent<Camera>();
        arms = object("Arms", head->transform().position(), head);
        fit = arms->addComponent<ViewmodelFit>();
        fit->camera = camera;
    }
    void TearDown() override {
        Screen::width = savedWidth;
        Screen::height = savedHeight;
        KitTest::TearDown();
    }
    // Where a point held by the arms shows on a screen of that size, in pixels from the top left.
    Vector2 shown(Vector3 held, int width, int height, float fieldOfView = 60) {
        Screen::width = width;
        Screen::height = height;
        camera->fieldOfView = fieldOfView;
        frames(1);
        const Vector3 v = camera->transform().InverseTransformPoint(arms->transform().TransformPoint(held));
        const float half = static_cast<float>(height) / 2,
                    t = std::tan(fieldOfView * 0.5f * 3.14159265f / 180);
        return {static_cast<float>(width) / 2 + v.x / v.z / t * half, half - v.y / v.z / t * half};
    }

    int savedWidth = 0, savedHeight = 0;
    Camera* camera = nullptr;
    GameObject* arms = nullptr;
    ViewmodelFit* fit = nullptr;
};

TEST_F(ViewmodelFitTest, TheArmsShowTheSameWhateverTheFieldOfView) {
    const Vector3 grip{0.08f, -0.22f, 0.5f}, muzzle{0.03f, -0.1f, 0.9f};
    for (const Vector3 p : {grip, muzzle}) {
        const Vector2 at60 = shown(p, 1280, 720);
        for (float fov : {40.0f, 90.0f, 110.0f}) {
            const Vector2 at = shown(p, 1280, 720, fov);
            EXPECT_NEAR(at.x, at60.x, 0.5f) << fov;
            EXPECT_NEAR(at.y, at60.y, 0.5f) << fov;
        }
    }
}

// A HUD's canvas meets a narrower screen scaled by its width and held to its corners; the arms
// do likewise, so what cleared the buttons in the lower right at 16:9 clears them there too.
// On a wider screen they stay as they were about the middle.
TEST_F(ViewmodelFitTest, OnANarrowScreenTheyShrinkWithTheWidthTowardsTheBottomEdge) {
    const Vector3 hand{0.1f, -0.2f, fit->handDepth};
    const Vector2 wide = shown(hand, 1280, 720);
    struct Case {
        int width;
        float scale; // of the distance from the bottom right corner
    };
    for (const Case c : {Case{960, 0.75f}, Case{1080, 0.84375f}}) {
        const Vector2 narrow = shown(hand, c.width, 720);
        EXPECT_NEAR(static_cast<float>(c.width) - narrow.x, (1280 - wide.x) * c.scale, 0.5f) << c.width;
        EXPECT_NEAR(720 - narrow.y, (720 - wide.y) * c.scale, 0.5f) << c.width;
    }
    const Vector2 wider = shown(hand, 1680, 720);
    EXPECT_NEAR(wider.x - 840, wide.x - 640, 0.5f);
    EXPECT_NEAR(wider.y, wide.y, 0.5f);
}

TEST_F(ViewmodelFitTest, WithoutACameraTheArmsStayWhereTheyAre) {
    fit->camera = nullptr; // and no main camera in the world
    Screen::width = 960;
    Screen::height = 720;
    frames(2);
    EXPECT_TRUE(near(arms->transform().localPosition(), {0, 0, 0}, 1e-6f));
    EXPECT_TRUE(near(arms->transform().localScale(), {1, 1, 1}, 1e-6f));
}

} // namespace
