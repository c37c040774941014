// The frame list without a graphics card: what one gather keeps (the view's items, the shadow's
// casters), how the passes order and batch it, and the pipeline state each pass asks for.
#include "render/frame/null_renderer.h"
#include "render/render.h"

#include "engine/engine.h"
#include "render_test_support.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

namespace {

class FrameListTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setConsole(false);
        Log::clear();
        camera = world.createObject("Eye")->addComponent<Camera>();
        camera->setEnabled(false);
        sun = world.createObject("Sun");
        sun->transform().setRotation(Quaternion::Euler(50, 0, 0)); // shining forward and down
        sun->addComponent<Light>();
    }
    void TearDown() override { Log::setConsole(true); }

    MeshRenderer* cube(const char* name, Vector3 position, Color color = Color::white()) {
        GameObject* o = world.createObject(name);
        o->transform().setPosition(position);
        auto* r = o->addComponent<MeshRenderer>();
        r->color = color;
        return r;
    }
    const FrameList& draw() { return renderer.draw(*camera, 96, 64); }

    // The items each command of a pass draws, by their objects' names.
    std::vector<std::vector<std::string>> pass(Pass which) {
        std::vector<std::vector<std::string>> out;
        const FrameList& list = renderer.lastFrame();
        for (const DrawCommand& c : list.commands) {
            if (c.pass != which) continue;
            out.emplace_back();
            for (uint32_t k = 0; k < c.count; ++k)
                out.back().push_back(names.at(positionKey(list.item(c, k))));
        }
        return out;
    }
    // Items are matched to names by where they stand.
    size_t positionKey(const RenderItem& item) {
        const Vector3 p = item.model.column(3);
        for (size_t i = 0; i < spots.size(); ++i)
            if ((spots[i] - p).sqrMagnitude() < 1e-6f) return i;
        return 0;
    }
    void name(const char* n, Vector3 at) {
        names.push_back(n);
        spots.push_back(at);
    }

    World world;
    Camera* camera = nullptr;
    GameObject* sun = nullptr;
    NullRenderer renderer;
    std::vector<std::string> names{"?"};
    std::vector<Vector3> spots{{1e9f, 0, 0}};
};

TEST_F(FrameListTest, OpaqueCopiesBatchNearestFirstAndBlendedOnesFarthestFirst) {
    struct Spot {
        const char* name;
        Vector3 at;
        float alpha;
    };
    for (const Spot& s : {Spot{"far", {0, 0, 30}, 1},
                          {"near", {1, 0, 5}, 1},
                          {"mid", {-1, 0, 12}, 1},
                          {"glassFar", {0, 0, 20}, 0.5f},
                          {"glassNear", {0, 0, 8}, 0.5f},
                          {"behind", {0, 0, -10}, 1}}) {
        cube(s.name, s.at, Color{1, 1, 1, s.alpha});
        name(s.name, s.at);
    }
    GameObject* sphere = world.createObject("ball");
    sphere->transform().setPosition({2, 0, 9});
    sphere->addComponent<MeshRenderer>()->mesh = PrimitiveMesh::Sphere;
    name("ball", {2, 0, 9});
    MeshRenderer* bubble = cube("bubble", {0, 1, 14}, Color{1, 1, 1, 0.5f});
    bubble->mesh = PrimitiveMesh::Sphere;
    name("bubble", {0, 1, 14});
    draw();
    // The three opaque cubes share one draw, placed by the nearest of them, before the ball;
    // the one behind the camera is left out.
    EXPECT_EQ(pass(Pass::Opaque), (std::vector<std::vector<std::string>>{{"near", "mid", "far"}, {"ball"}}));
    // Blended surfaces go farthest first, and copies of one mesh join only when nothing is
    // drawn between them.
    EXPECT_EQ(pass(Pass::Transparent),
              (std::vector<std::vector<std::string>>{{"glassFar"}, {"bubble"}, {"glassNear"}}));
    EXPECT_EQ(pass(Pass::Sky).size(), 1u);
    // Passes come in drawing order.
    const FrameList& list = renderer.lastFrame();
    for (size_t i = 1; i < list.commands.size(); ++i)
        EXPECT_LE(list.commands[i - 1].pass, list.commands[i].pass);
    EXPECT_EQ(list.cost(Pass::Opaque).drawCalls, 2);
    EXPECT_EQ(list.cost(Pass::Opaque).triangles,
              3 * Mesh::primitive(PrimitiveMesh::Cube).triangleCount() +
                  Mesh::primitive(PrimitiveMesh::Sphere, true).triangleCount())
        << "the ball, a few pixels across, is drawn from its coarse variant";
}

TEST_F(FrameListTest, EachPassAsksForItsOwnPipelineState) {
    cube("solid", {0, 0, 5});
    cube("glass", {0, 0, 4}, Color{1, 1, 1, 0.5f});
    GameObject* mirrored = world.createObject("mirrored");
    mirrored->transform().setPosition({1, 0, 5});
    mirrored->transform().setLocalScale({-1, 1, 1});
    mirrored->addComponent<MeshRenderer>();
    renderer.options.shadows = true;
    const FrameList& list = draw();
    int opaque = 0;
    for (const DrawCommand& c : list.commands) {
        const PipelineState& s = c.state;
        switch (c.pass) {
        case Pass::Shadow:
            EXPECT_FALSE(s.colorWrite);
            EXPECT_TRUE(s.depthWrite && s.depthBias);
            break;
        case Pass::Opaque:
            ++opaque;
            EXPECT_EQ(s.blend, BlendMode::Opaque);
            EXPECT_TRUE(s.depthWrite);
            // A mirroring model turns its faces the other way round.
            EXPECT_EQ(s.frontCounterClockwise, list.item(c, 0).mirrored);
            break;
        case Pass::Sky:
            EXPECT_EQ(s.depthTest, DepthTest::LessEqual);
            EXPECT_FALSE(s.depthWrite);
            break;
        case Pass::Transparent:
            EXPECT_EQ(s.blend, BlendMode::Transparent);
            EXPECT_FALSE(s.depthWrite);
            break;
        case Pass::Effects:
            break;
        }
    }
    EXPECT_EQ(opaque, 2) << "the mirrored copy is a draw of its own";
}

TEST_F(FrameListTest, ShadowCastersOutsideTheViewAreKeptForTheShadowOnly) {
    // The sun shines forward and down: a crate above and behind the camera throws its shadow
    // ahead into the view; one far to the side throws it nowhere near.
    MeshRenderer* overhead = cube("overhead", {0, 14, -8});
    cube("aside", {400, 0, 0});
    cube("ahead", {0, 0, 10});
    const FrameList& plain = draw();
    EXPECT_EQ(plain.items.size(), 1u) << "without shadows only what the view sees is gathered";

    renderer.options.shadows = true;
    renderer.options.shadowReach = 40;
    const FrameList& list = draw();
    ASSERT_EQ(list.items.size(), 2u);
    EXPECT_TRUE(list.shadow.enabled);
    int casters = 0, inView = 0;
    for (const RenderItem& item : list.items) {
        casters += item.has(RenderItem::CastsShadow);
        inView += item.has(RenderItem::InView);
    }
    EXPECT_EQ(casters, 2);
    EXPECT_EQ(inView, 1);
    EXPECT_EQ(list.cost(Pass::Opaque).drawCalls, 1);
    EXPECT_EQ(list.cost(Pass::Shadow).drawCalls, 1) << "both casters are copies of one cube";

    // A material that throws no shadow, and blended surfaces, stay out of the shadow pass.
    auto glassy = std::make_shared<Material>();
    glassy->castsShadows = false;
    overhead->setMaterial(glassy);
    EXPECT_EQ(draw().items.size(), 1u);
}

TEST_F(FrameListTest, LayersTheCameraDoesNotSeeAreLeftOut) {
    MeshRenderer* hidden = cube("hidden", {0, 0, 5});
    hidden->gameObject()->setLayer(5);
    cube("shown", {0, 0, 6});
    camera->cullingMask = ~(1 << 5);
    EXPECT_EQ(draw().items.size(), 1u);
    hidden->setEnabled(false);
    camera->cullingMask = -1;
    EXPECT_EQ(draw().items.size(), 1u);
}

} // namespace
