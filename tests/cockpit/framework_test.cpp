// The display framework: what render() does, how the controller binds its elements, and the
// adaptive round robin.
#include "cockpit/framework/mfd_renderer_controller.h"
#include "cockpit_fixture.h"

#include <algorithm>
#include <map>

namespace cockpit_test {
namespace {

// Counts what the framework asks of it.
class ProbeElement : public BaseMfdRenderer {
    VH_COMPONENT(ProbeElement, BaseMfdRenderer)
public:
    int updates = 0, initializations = 0, bindings = 0;
    bool cameraOnWhileUpdating = false;
    void updateRender() override {
        ++updates;
        cameraOnWhileUpdating = cam && cam->enabled();
    }
    void initialize() override { ++initializations; }
    void setHcSetup(HelicopterSetup* iHcSetup) override {
        ++bindings;
        BaseMfdRenderer::setHcSetup(iHcSetup);
    }
};

// Whether the camera was switched on while it drew, seen by every camera's drawing.
std::map<const Camera*, bool>& onWhileDrawing() {
    static std::map<const Camera*, bool> seen;
    return seen;
}
void recordDrawing(Camera& camera, RenderTexture&) {
    onWhileDrawing()[&camera] = camera.enabled();
}

class FrameworkTest : public CockpitTest {
protected:
    MfdRendererController* controller(GameObject* parent = nullptr) {
        return widget("Displays", parent)->addComponent<MfdRendererController>();
    }
};

TEST_F(FrameworkTest, RenderUpdatesTheWidgetsThenDrawsOnePictureWithTheCameraOnOnlyMeanwhile) {
    Camera::addOverlayDrawer(recordDrawing);
    auto* e = element<ProbeElement>("Element");
    e->cam->setEnabled(true);
    frames(1);
    EXPECT_FALSE(e->cam->enabled()) << "switched off at start";
    EXPECT_EQ(e->rectT.get(), e->getComponent<RectTransform>());
    EXPECT_EQ(e->initializations, 1);

    e->render();
    EXPECT_EQ(e->updates, 1);
    EXPECT_FALSE(e->cameraOnWhileUpdating);
    EXPECT_EQ(e->cam->renderCount(), 1);
    EXPECT_TRUE(onWhileDrawing()[e->cam.get()]);
    EXPECT_FALSE(e->cam->enabled());
}

TEST_F(FrameworkTest, TheControllerBindsItsElementsDepthFirstToTheFirstHelicopter) {
    GameObject* heli = root();
    MfdRendererController* c = controller();
    GameObject* displays = c->gameObject();
    auto* a = element<ProbeElement>("A", displays);
    GameObject* group = widget("Group", displays);
    auto* b = element<ProbeElement>("B", group);
    auto* d = element<ProbeElement>("D", displays);
    d->setEnabled(false); // never started, still bound and drawn
    element<ProbeElement>("Hidden", displays)->gameObject()->setActive(false);
    auto* c2 = element<ProbeElement>("C", group);
    frames(1);

    std::vector<BaseMfdRenderer*> order;
    for (const auto& r : c->renderers) order.push_back(r.get());
    EXPECT_EQ(order, (std::vector<BaseMfdRenderer*>{a, b, c2, d}));
    for (ProbeElement* e : {a, b, c2, d}) {
        EXPECT_EQ(e->bindings, 1);
        EXPECT_EQ(e->hcSetup.get(), heli->getComponent<HelicopterSetup>());
    }
    EXPECT_EQ(d->initializations, 0);
    EXPECT_EQ(a->updates, 1) << "one element a frame at first";
    frames(3);
    EXPECT_EQ(d->updates, 1) << "a disabled element is drawn in its turn";
}

TEST_F(FrameworkTest, AHelicopterGivenInTheSceneIsTheOneBound) {
    root();
    GameObject* other = object("Other");
    auto* second = other->addComponent<HelicopterSetup>();
    MfdRendererController* c = controller();
    c->hcSetup = second;
    auto* e = element<ProbeElement>("E", c->gameObject());
    frames(1);
    EXPECT_EQ(e->hcSetup.get(), second);
}

TEST_F(FrameworkTest, TheTargetPeriodIsTheInverseRateAndZeroMeansTwentyPerSecond) {
    const struct { float rate, period; } cases[] = {{0, 0.05f}, {20, 0.05f}, {30, 1.0f / 30}, {4, 0.25f}};
    for (const auto& k : cases) {
        MfdRendererController* c = controller();
        c->refreshRateTarget = k.rate;
        frames(1);
        EXPECT_FLOAT_EQ(c->targetPeriod, k.period) << k.rate;
    }
}

// Ten elements, 20 redraws each per second wanted, 60 frames per second.
TEST_F(FrameworkTest, TheRoundRobinAtSixtyFramesPerSecondDrawsEveryElementAboutTwentyTimesASecond) {
    world_->setFrameStep(1.0f / 60);
    MfdRendererController* c = controller();
    std::vector<ProbeElement*> elements;
    for (int i = 0; i < 10; ++i)
        elements.push_back(element<ProbeElement>("E" + std::to_string(i), c->gameObject()));

    std::vector<int> counts;
    std::vector<float> rounds;
    for (int f = 0; f < 300; ++f) {
        frames(1);
        counts.push_back(c->numberOfRenderersToUpdate);
        rounds.push_back(c->deltaBetweenUpdates);
    }
    // No round completes in the first nine frames: the count stays at 1. The tenth completes the
    // first round, of 10 frames (about 0.167 s), and the count then rises by one a frame until a
    // round shorter than 0.055 s completes.
    for (int f = 0; f < 9; ++f) EXPECT_EQ(counts[static_cast<size_t>(f)], 1) << f;
    EXPECT_NEAR(rounds[9], 10.0f / 60, 1e-4f);
    EXPECT_EQ(counts[9], 2);
    EXPECT_EQ(counts[10], 3);
    EXPECT_EQ(counts[11], 4);
    // Every adjustment follows the last completed round: up above 0.055 s, down below 0.045 s.
    for (size_t f = 1; f < counts.size(); ++f) {
        const int before = counts[f - 1];
        if (rounds[f] > 0.055f)
            EXPECT_EQ(counts[f], before + 1) << f;
        else if (rounds[f] < 0.045f)
            EXPECT_EQ(counts[f], std::max(before - 1, 1)) << f;
        else
            EXPECT_EQ(counts[f], before) << f;
    }
    // The count reacts to rounds that ended a while ago, so it swings (between 1 and 6 here) about
    // the three a frame that ten elements at 20 per second need; each element is drawn close to
    // 20 times a second.
    double sum = 0;
    for (size_t f = 60; f < counts.size(); ++f) {
        EXPECT_LE(counts[f], 6) << f;
        sum += counts[f];
    }
    EXPECT_NEAR(sum / static_cast<double>(counts.size() - 60), 3, 0.5);
    for (ProbeElement* e : elements) e->updates = 0;
    frames(600);
    for (ProbeElement* e : elements) {
        EXPECT_GE(e->updates, 10 * 16) << e->gameObject()->name();
        EXPECT_LE(e->updates, 10 * 21) << e->gameObject()->name();
    }
}

TEST_F(FrameworkTest, TheCountHasNoUpperLimitSoAnElementIsDrawnTwiceInAFrame) {
    world_->setFrameStep(1.0f / 60);
    MfdRendererController* c = controller();
    c->refreshRateTarget = 1000; // a round every millisecond: never reached
    std::vector<ProbeElement*> elements;
    for (int i = 0; i < 3; ++i)
        elements.push_back(element<ProbeElement>("E" + std::to_string(i), c->gameObject()));
    int highest = 0;
    bool drawnTwice = false;
    for (int f = 0; f < 30; ++f) {
        frames(1);
        highest = std::max(highest, c->numberOfRenderersToUpdate);
        for (ProbeElement* e : elements) {
            const auto& draws = e->cam->draws();
            if (draws.empty()) continue;
            const int frame = draws.back().frame;
            drawnTwice = drawnTwice || std::count_if(draws.begin(), draws.end(), [&](const Camera::Draw& d) {
                                           return d.frame == frame;
                                       }) >= 2;
        }
    }
    EXPECT_GT(highest, 3);
    EXPECT_TRUE(drawnTwice);
}

TEST_F(FrameworkTest, WithNoElementsNothingIsDrawnAndTheCountStaysAtOne) {
    MfdRendererController* c = controller();
    frames(30);
    EXPECT_TRUE(c->renderers.empty());
    EXPECT_EQ(c->numberOfRenderersToUpdate, 1);
    EXPECT_EQ(c->deltaBetweenUpdates, 0);
}

} // namespace
} // namespace cockpit_test
