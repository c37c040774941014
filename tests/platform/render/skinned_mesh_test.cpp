// Skinned meshes: a two-bone bar bent by its palette on the graphics card (pixel probes), many
// renderers sharing one mesh in one draw, their bounds following the pose, and meshes that
// cannot be drawn said so.
#include "render/frame/null_renderer.h"
#include "render/gl/gl_renderer.h"
#include "render/graphics_device.h"
#include "render/render.h"

#include "engine/engine.h"
#include "render_test_support.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// A square bar 0.4 wide from y = −1 to 1: bone 0 holds the lower half, bone 1 the upper, the
// ring at y = 0 halfway between them (so bending it at the joint keeps the skin closed).
std::shared_ptr<Mesh> twoBoneBar() {
    MeshData data;
    const float h = 0.2f;
    const Vector3 corners[4] = {{-h, 0, -h}, {h, 0, -h}, {h, 0, h}, {-h, 0, h}};
    for (int side = 0; side < 4; ++side) {
        const Vector3 a = corners[side], b = corners[(side + 1) % 4];
        const Vector3 outward = ((a + b) * 0.5f).normalized();
        const uint32_t first = static_cast<uint32_t>(data.vertices.size());
        for (int ring = 0; ring < 3; ++ring) {
            const float y = static_cast<float>(ring) - 1;
            MeshVertex v;
            v.normal = outward;
            v.color = Color::red();
            v.joints = {0, 1, 0, 0};
            v.weights = ring == 0   ? std::array<float, 4>{1, 0, 0, 0}
                        : ring == 1 ? std::array<float, 4>{0.5f, 0.5f, 0, 0}
                                    : std::array<float, 4>{0, 1, 0, 0};
            v.position = {a.x, y, a.z};
            data.vertices.push_back(v);
            v.position = {b.x, y, b.z};
            data.vertices.push_back(v);
        }
        for (uint32_t ring = 0; ring < 2; ++ring) {
            const uint32_t p = first + ring * 2;
            data.triangle(p, p + 1, p + 3, outward);
            data.triangle(p, p + 3, p + 2, outward);
        }
    }
    return std::make_shared<Mesh>(std::move(data), VertexLayout::Skinned, "Bar");
}

// Bone 1 turned about the joint (y = 0) by `degrees` about z: −90 lays the upper half along +x.
std::vector<Matrix4x4> bent(float degrees) {
    return {Matrix4x4{}, Matrix4x4::TRS({}, Quaternion::Euler(0, 0, degrees), Vector3::one())};
}

class SkinnedMeshTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setConsole(false);
        Log::clear();
        camera = world.createObject("Eye")->addComponent<Camera>();
        camera->setEnabled(false);
        GameObject* sun = world.createObject("Sun");
        sun->transform().setRotation(Quaternion::Euler(0, 0, 0)); // from behind the camera
        sun->addComponent<Light>();
    }
    void TearDown() override { Log::setConsole(true); }

    SkinnedMeshRenderer* soldier(Vector3 at) {
        GameObject* o = world.createObject("Soldier");
        o->transform().setPosition(at);
        auto* r = o->addComponent<SkinnedMeshRenderer>();
        r->mesh = bar;
        return r;
    }

    World world;
    Camera* camera = nullptr;
    std::shared_ptr<Mesh> bar = twoBoneBar();
};

bool red(Color32 c) {
    return c.r > 120 && c.g < 60 && c.b < 60;
}

TEST_F(SkinnedMeshTest, ThePaletteBendsTheBarOnTheGraphicsCard) {
    std::string why;
    if (!GraphicsDevice::available(&why)) GTEST_SKIP() << "no OpenGL on this machine: " << why;
    ASSERT_EQ(bar->problem(), "");
    auto target = std::make_shared<RenderTexture>(96, 64);
    camera->targetTexture = target;
    SkinnedMeshRenderer* bending = soldier({0, 0, 5});
    SkinnedMeshRenderer* standing = soldier({-2, 0, 5});
    // At 5 m the view is 8.7 m wide and 5.8 m high: the bar's upper half covers rows 33 to 43 at
    // the centre column, the lower half rows 21 to 31; the bar on the left stands at column 26.
    camera->Render();
    EXPECT_TRUE(red(target->GetPixel32(48, 40))) << "unposed, the bar stands upright";
    EXPECT_TRUE(red(target->GetPixel32(26, 40)));
    EXPECT_FALSE(red(target->GetPixel32(57, 32)));

    bending->setBones(bent(-90));
    camera->Render();
    EXPECT_FALSE(red(target->GetPixel32(48, 40))) << "the upper half has left the upright";
    EXPECT_TRUE(red(target->GetPixel32(57, 32))) << "and lies along +x";
    EXPECT_TRUE(red(target->GetPixel32(48, 26))) << "the lower half stays";
    // Drawn in the same instanced draw, the other bar keeps its own palette.
    EXPECT_TRUE(red(target->GetPixel32(26, 40)));
    const FrameList& frame = GraphicsDevice::renderer()->lastFrame();
    EXPECT_EQ(frame.cost(Pass::Opaque).drawCalls, 1);

    standing->setBones(bent(90));
    camera->Render();
    EXPECT_FALSE(red(target->GetPixel32(26, 40)));
    EXPECT_TRUE(red(target->GetPixel32(17, 32))) << "the left bar bends the other way";
}

TEST_F(SkinnedMeshTest, SoldiersSharingAMeshShareDrawsAsFarAsTheirPalettesFit) {
    // 200 two-bone soldiers: a uniform block of 256 bones takes 128 of them a draw.
    for (int i = 0; i < 200; ++i)
        soldier({static_cast<float>(i % 20) * 0.5f - 5, 0, 10 + static_cast<float>(i / 20)});
    NullRenderer null;
    const FrameList& list = null.draw(*camera, 96, 64);
    ASSERT_EQ(list.cost(Pass::Opaque).drawCalls, 2);
    uint32_t copies = 0;
    for (const DrawCommand& c : list.commands)
        if (c.pass == Pass::Opaque) {
            EXPECT_LE(c.count * 2, 256u);
            copies += c.count;
            for (uint32_t k = 0; k < c.count; ++k) EXPECT_EQ(list.item(c, k).boneCount, 2u);
        }
    EXPECT_EQ(copies, 200u);
    // Every drawn soldier has its whole palette, bind pose where none was set.
    EXPECT_EQ(list.bones.size(), 400u);
    EXPECT_EQ(list.bones[1], Matrix4x4{});
}

TEST_F(SkinnedMeshTest, BoundsFollowThePoseSoAReachingLimbIsNotCulled) {
    // The soldier stands left of the view; its bone reaches 6 m to the right, into it.
    SkinnedMeshRenderer* r = soldier({-7, 0, 5});
    NullRenderer null;
    EXPECT_EQ(null.draw(*camera, 96, 64).items.size(), 0u);
    r->setBones(std::vector<Matrix4x4>{Matrix4x4{}, Matrix4x4::translation({6, 0, 0})});
    EXPECT_EQ(null.draw(*camera, 96, 64).items.size(), 1u);
    // A palette longer than a mesh may name is cut, with one warning.
    r->setBones(std::vector<Matrix4x4>(Mesh::maxBones + 3));
    r->setBones(std::vector<Matrix4x4>(Mesh::maxBones + 3));
    EXPECT_EQ(r->bones().size(), static_cast<size_t>(Mesh::maxBones));
    EXPECT_EQ(rendertest::logCount(LogLevel::Warning), 1);
}

TEST(MeshProblems, SayWhatCannotBeDrawn) {
    struct Case {
        const char* fault;
        std::function<void(MeshData&)> spoil;
        const char* expected; // empty: fine
    };
    const std::vector<Case> cases = {
        {"none", [](MeshData&) {}, ""},
        {"index past the end", [](MeshData& d) { d.indices[2] = 99; }, "names vertex 99"},
        {"a loose index", [](MeshData& d) { d.indices.push_back(0); }, "not a multiple of 3"},
        {"bone past the palette",
         [](MeshData& d) {
             d.vertices[0].joints[1] = 70;
             d.vertices[0].weights = {0.5f, 0.5f, 0, 0};
         },
         "bone 70"},
        {"weights short of 1",
         [](MeshData& d) {
             d.vertices[1].weights = {0.5f, 0.2f, 0, 0};
         },
         "sum to 0.7"},
        {"a negative weight",
         [](MeshData& d) {
             d.vertices[1].weights = {1.5f, -0.5f, 0, 0};
         },
         "negative weight"},
    };
    for (const Case& c : cases) {
        MeshData data = twoBoneBar()->data();
        c.spoil(data);
        const Mesh mesh(std::move(data), VertexLayout::Skinned, "Bar");
        const std::string problem = mesh.problem();
        if (*c.expected == 0)
            EXPECT_EQ(problem, "") << c.fault;
        else
            EXPECT_NE(problem.find(c.expected), std::string::npos) << c.fault << ": " << problem;
    }
    EXPECT_EQ(twoBoneBar()->boneCount(), 2);
}

} // namespace
