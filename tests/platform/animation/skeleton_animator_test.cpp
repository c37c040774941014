// The components: an animator plays its clip and poses the skinned models under it, or one
// elsewhere that names it; on the graphics card a walking soldier's legs are in other places
// from one moment of the stride to the next; and what is missing is said.
#include "animation_fixture.h"

#include "animation/joint_follower.h"
#include "engine/engine.h"
#include "render/assets/material.h"
#include "render/assets/texture_assets.h"
#include "render/camera.h"
#include "render/graphics_device.h"
#include "render/light.h"
#include "render/render_texture.h"
#include "render/renderers/skinned_mesh_renderer.h"

#include <filesystem>

namespace animation_test {
namespace {

using namespace engine;
using animation::SkeletonAnimator;
using animation::SkinnedModel;

struct AnimatorTest : ::testing::Test {
    void SetUp() override {
        Log::setConsole(false);
        Log::clear();
        TextureAssets::setFolder(std::filesystem::path(VH_SOURCE_DIR) / "scenes");
    }
    void TearDown() override {
        TextureAssets::setFolder({});
        Log::setConsole(true);
    }

    // A soldier at `at` facing `yaw`: the animator on the object, its body on a child.
    GameObject* soldier(Vector3 at, float yaw, const std::string& clip, float time = 0) {
        GameObject* o = world.createObject("Soldier");
        o->transform().setPosition(at);
        o->transform().setRotation(Quaternion::Euler(0, yaw, 0));
        auto* a = o->addComponent<SkeletonAnimator>();
        a->rig = "characters/soldier.rig.json";
        a->clip = clip;
        a->time = time;
        a->speed = 0; // held at that time
        GameObject* body = world.createObject("Body", o);
        auto* m = body->addComponent<SkinnedModel>();
        m->mesh = "characters/soldier.mesh.json";
        m->texture = "characters/uniforms/dust-desert.png";
        return o;
    }

    World world;
};

TEST_F(AnimatorTest, PosesItsModelsAndAModelElsewhereThatNamesIt) {
    GameObject* o = soldier({0, 0, 0}, 0, "walk", 0.1f);
    // A rifle held by the same animator but placed elsewhere in the hierarchy.
    GameObject* away = world.createObject("Away");
    away->transform().setPosition({3, 1, -2});
    away->transform().setRotation(Quaternion::Euler(0, 90, 0));
    auto* rifle = away->addComponent<SkinnedModel>();
    rifle->mesh = "characters/guns/gun2.mesh.json";
    rifle->animator = o->getComponent<SkeletonAnimator>();
    world.runFrames(2);
    auto* body = o->transform().child(0)->gameObject()->getComponent<SkinnedModel>();
    ASSERT_TRUE(body->renderer() && rifle->renderer());
    ASSERT_EQ(body->renderer()->bones().size(), 23u);
    EXPECT_TRUE(body->renderer()->material && body->renderer()->material->albedo) << "the uniform";
    EXPECT_EQ(rifle->renderer()->material, nullptr) << "the gun's own colours";

    // The rifle's muzzle where the soldier's weapon joint holds it, wherever the rifle's object is.
    SkeletonAnimator& a = *o->getComponent<SkeletonAnimator>();
    const int weapon = a.rigData()->skeleton.find("weapon");
    const Vector3 muzzle{0, 0.042f, 0.65f};
    const Vector3 expected = a.jointTransforms()[static_cast<size_t>(weapon)].transformPoint(muzzle);
    const Vector3 drawn = away->transform().position() +
                          away->transform().rotation() * rifle->palette()[0].MultiplyPoint(muzzle);
    EXPECT_TRUE(near(drawn, expected, 1e-3f));

    // Time runs: the pose changes from frame to frame, and the palette with it.
    a.speed = 1;
    const Matrix4x4 before = body->palette()[static_cast<size_t>(a.rigData()->skeleton.find("shin.L"))];
    world.runFrames(10);
    EXPECT_FALSE(before == body->palette()[static_cast<size_t>(a.rigData()->skeleton.find("shin.L"))]);
    EXPECT_TRUE(Log::lines().empty());
}

TEST_F(AnimatorTest, CarriesFollowersOnItsJointsAndTellsItsEvents) {
    GameObject* o = soldier({2, 0, 1}, 90, "walk");
    SkeletonAnimator& a = *o->getComponent<SkeletonAnimator>();
    a.speed = 1;
    GameObject* held = world.createObject("Held", o);
    auto* follower = held->addComponent<animation::JointFollower>();
    follower->joint = "hand.R";
    int steps = 0;
    const auto token =
        SkeletonAnimator::onEvent.bind([&](SkeletonAnimator& from, const animation::PlayedEvent& e) {
            if (&from == &a && e.event->name == "step") ++steps;
        });
    world.runFrames(60); // a second of walking: the walk's 0.8 s cycle has two steps
    SkeletonAnimator::onEvent.unbind(token);
    EXPECT_GE(steps, 2);
    EXPECT_LE(steps, 3);
    const animation::Affine& hand =
        a.jointTransforms()[static_cast<size_t>(a.rigData()->skeleton.find("hand.R"))];
    EXPECT_TRUE(near(held->transform().position(), o->transform().TransformPoint(hand.translation()), 1e-4f));
    const Vector3 along = held->transform().rotation() * Vector3{0, -1, 0}; // the hand's length
    EXPECT_TRUE(near(along, o->transform().rotation() * hand.transformVector({0, -1, 0}), 1e-3f));
}

TEST_F(AnimatorTest, FoldsTheNamedJointsAndAllBelowThemIntoThemWhileFolded) {
    GameObject* o = soldier({0, 0, 0}, 0, "walk", 0.3f);
    auto* body = o->transform().child(0)->gameObject()->getComponent<SkinnedModel>();
    body->foldJoints = {"spine", "tail"};
    world.runFrames(2);
    SkeletonAnimator& a = *o->getComponent<SkeletonAnimator>();
    const animation::Skeleton& k = a.rigData()->skeleton;
    const std::vector<Matrix4x4> open = body->palette();
    body->setFolded(true);
    world.runFrames(1);
    const Vector3 spine = a.jointTransforms()[static_cast<size_t>(k.find("spine"))].translation();
    for (const char* joint : {"spine", "chest", "head", "hand.L", "forearm.R"}) {
        const Matrix4x4& bone = body->palette()[static_cast<size_t>(k.find(joint))];
        EXPECT_TRUE(near(bone.MultiplyPoint({0.3f, 1.4f, 0.1f}), spine, 1e-5f)) << joint << " into the spine";
        EXPECT_TRUE(near(bone.MultiplyVector({0, 1, 0}), Vector3{}, 1e-6f)) << joint;
    }
    for (const char* joint : {"hips", "thigh.L", "toe.R"})
        EXPECT_TRUE(body->palette()[static_cast<size_t>(k.find(joint))] ==
                    open[static_cast<size_t>(k.find(joint))])
            << joint << " as posed";
    body->setFolded(false);
    world.runFrames(1);
    EXPECT_TRUE(body->palette() == open) << "unfolded as before";
    std::string all;
    for (const auto& line : Log::lines()) all += line.text + "\n";
    EXPECT_NE(all.find("has no fold joint tail"), std::string::npos) << all;
}

TEST_F(AnimatorTest, SaysWhatIsMissingAndStandsStill) {
    GameObject* o = world.createObject("Ghost");
    auto* a = o->addComponent<SkeletonAnimator>();
    a->rig = "characters/nobody.rig.json";
    GameObject* s = soldier({0, 0, 0}, 0, "moonwalk");
    auto* body = world.createObject("Odd", s)->addComponent<SkinnedModel>();
    body->mesh = "characters/arms.mesh.json";
    world.createObject("Lost", s)->addComponent<animation::JointFollower>()->joint = "tail";
    world.runFrames(2);
    EXPECT_EQ(a->player(), nullptr);
    std::string all;
    for (const auto& line : Log::lines()) all += line.text + "\n";
    EXPECT_NE(all.find("SkeletonAnimator on Ghost: no rig, so it stands still"), std::string::npos) << all;
    EXPECT_NE(all.find("has no clip \"moonwalk\""), std::string::npos) << all;
    // The arms' mesh on the soldier's rig: its eye is not a soldier's joint.
    EXPECT_NE(all.find("has no joint eye; those bones stay as modelled"), std::string::npos) << all;
    EXPECT_NE(
        all.find(
            "JointFollower on Soldier/Lost: the rig \"characters/soldier.rig.json\" has no joint \"tail\""),
        std::string::npos)
        << all;
}

// Side on at 6 m: the columns the soldier's legs cover in the lower rows of the picture.
TEST_F(AnimatorTest, AWalkingSoldiersLimbsMoveBetweenTwoFramesOnTheGraphicsCard) {
    std::string why;
    if (!GraphicsDevice::available(&why)) GTEST_SKIP() << "no OpenGL on this machine: " << why;
    GameObject* eye = world.createObject("Eye");
    eye->transform().setPosition({-6, 0.9f, 0});
    eye->transform().setRotation(Quaternion::Euler(0, 90, 0)); // looking along +x at the soldier's left
    auto* camera = eye->addComponent<Camera>();
    camera->setEnabled(false);
    camera->fieldOfView = 24;
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = Color::black();
    world.createObject("Sun")->addComponent<Light>();
    auto target = std::make_shared<RenderTexture>(160, 120);
    camera->targetTexture = target;
    GameObject* s = soldier({0, 0, 0}, 0, "walk", 0);
    world.runFrames(2);

    // Columns of lit pixels below the knees (rows 0..30 of 120 from the bottom: the shins and boots).
    auto legs = [&] {
        camera->Render();
        int first = -1, last = -1;
        for (int x = 0; x < 160; ++x)
            for (int y = 2; y < 30; ++y)
                if (target->GetPixel32(x, y).r + target->GetPixel32(x, y).g > 40) {
                    if (first < 0) first = x;
                    last = x;
                    break;
                }
        return std::pair{first, last};
    };
    const auto [landFirst, landLast] = legs();
    SkeletonAnimator& a = *s->getComponent<SkeletonAnimator>();
    a.player()->seek(0, 0.25f); // a quarter on: the feet pass each other
    world.runFrame();
    const auto [passFirst, passLast] = legs();
    ASSERT_GE(landFirst, 0);
    ASSERT_GE(passFirst, 0);
    // Striding, the feet stand a long pace apart (about 0.7 m: over 25 columns at this range);
    // passing, they are together under the hips.
    EXPECT_GT(landLast - landFirst, 25);
    EXPECT_LT(passLast - passFirst, (landLast - landFirst) * 2 / 3);
}

} // namespace
} // namespace animation_test
