/*
 * Checks the camera's bookkeeping without looking at a pixel: how draws are counted and dated, how
 * long they are remembered, how cameras share a target by name and which one is the main camera.
 * Fields and methods are also reached through the type's reflection data, with the class
 * registered first.
 */
#include "render/camera.h"

#include "engine/engine.h"
#include "render_test_support.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

TEST(CameraTest, RenderCountsDrawsAndRecordsWhenTheyHappened) {
    World world;
    world.setFrameStep(0.25f);
    Camera* cam = world.createObject("Mfd")->addComponent<Camera>();
    // An explicit Render call draws and counts even while the camera is disabled.
    cam->setEnabled(false); // displays keep their cameras off between draws
    world.runFrame();
    cam->Render();
    world.runFrames(2);
    cam->setEnabled(true);
    cam->Render();
    cam->Render();
    cam->setEnabled(false);

    EXPECT_EQ(cam->renderCount(), 3);
    ASSERT_EQ(cam->draws().size(), 3u);
    EXPECT_EQ(cam->draws()[0].frame, 1);
    EXPECT_FLOAT_EQ(cam->draws()[0].time, 0.25f);
    // One frame and then two more make frame 3, at 3 * 0.25 = 0.75 s. Two calls within that frame
    // leave two records, not one.
    EXPECT_EQ(cam->draws()[1].frame, 3);
    EXPECT_FLOAT_EQ(cam->draws()[1].time, 0.75f);
    EXPECT_EQ(cam->draws()[2].frame, 3);

    registerClass<Camera>();
    EXPECT_EQ(Camera::staticType().findField("renderCount")->get(*cam).toInt(), 3);
    Camera::staticType().findMethod("Render")->invoke(*cam, Value());
    EXPECT_EQ(cam->renderCount(), 4);
}

TEST(CameraTest, HistoryKeepsTheMostRecentDrawsOnly) {
    World world;
    Camera* cam = world.createObject("Cam")->addComponent<Camera>();
    for (size_t i = 0; i < Camera::historyLimit + 10; ++i) {
        world.runFrame();
        cam->Render();
    }
    EXPECT_EQ(cam->renderCount(), static_cast<int>(Camera::historyLimit + 10));
    ASSERT_EQ(cam->draws().size(), Camera::historyLimit);
    // With one draw per frame and 10 more than the limit, the records of frames 1 to 10 have been
    // dropped, so the oldest left is frame 11. renderCount still includes the dropped ones.
    EXPECT_EQ(cam->draws().front().frame, 11);
    EXPECT_EQ(cam->draws().back().frame, static_cast<int>(Camera::historyLimit + 10));
}

TEST(CameraTest, TargetSurfacesAreSharedByNameAndMainIsTheTaggedEnabledOne) {
    World world;
    registerClass<Camera>();
    Camera* a = world.createObject("A")->addComponent<Camera>();
    Camera* b = world.createObject("B")->addComponent<Camera>();
    const FieldInfo* target = Camera::staticType().findField("targetTexture");
    // The field is set with a name, which is turned into a surface; the same name must give both
    // cameras the same surface, and reading the field gives the name back.
    target->set(*a, Value("LeftMfd"));
    target->set(*b, Value("LeftMfd"));
    ASSERT_TRUE(a->targetTexture);
    EXPECT_EQ(a->targetTexture, b->targetTexture);
    EXPECT_EQ(target->get(*b).as<std::string>(), "LeftMfd");

    EXPECT_EQ(Camera::main(), nullptr);
    a->gameObject()->setTag("MainCamera");
    b->gameObject()->setTag("MainCamera");
    // Both cameras carry the tag now, so being disabled is what rules A out.
    a->setEnabled(false);
    EXPECT_EQ(Camera::main(), b);
}

} // namespace
