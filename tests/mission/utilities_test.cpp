/*
 * Checks the small components a mission scene is put together from: frame-rate readouts,
 * double-tap zoom, transform resetters, timed removal, simple movers, animation triggers and spawn
 * placement. Each test builds just the objects one component needs, sets its fields and then
 * activates it or steps frames, since the work happens on activation, per frame or in a direct
 * call. Fields read on activation are set while the object is still inactive. Time scale, frame
 * step, screen size and DataCentre::CurrentLevel are set by the tests that depend on them.
 */
#include "input/input.h"
#include "mission/utilities/animation_triggers.h"
#include "mission/utilities/double_click_control.h"
#include "mission/utilities/frame_rate_readouts.h"
#include "mission/utilities/joystick_rotator.h"
#include "mission/utilities/player_pos_manager.h"
#include "mission/utilities/self_destroy.h"
#include "mission/utilities/simple_movers.h"
#include "mission/utilities/transform_reseters.h"
#include "mission_fixture.h"
#include "physics/physics.h"
#include "support/near.h"
#include "ui/layout/canvas.h"
#include "ui/layout/rect_transform.h"
#include "ui/touch/touch_look_area.h"
#include "ui/widgets/button.h"
#include "ui/widgets/image.h"

namespace Vornhollow::testing {

using engine::Vector3;

using test_support::near;

TEST_F(MissionTest, FpsCountShowsTheAverageTwiceASecondWithTwoDecimals) {
    world->setFrameStep(1.0f / 60);
    auto* text = add<engine::Text>("FrameRate");
    text->gameObject()->addComponent<FPScount>();
    // 29 frames of 1/60 s make 0.483 s, just short of the half second, so nothing is written yet.
    // Two more make 0.517 s, which avoids the 30th frame, where rounding would decide the result.
    world->runFrames(29);
    EXPECT_EQ(text->text, "");
    world->runFrames(2);
    EXPECT_EQ(text->text, "60.00 FPS");
    // Emptying the text makes any later write visible during the frozen frames.
    text->text.clear();
    engine::Time::setTimeScale(0); // frozen frames add nothing
    world->runFrames(100);
    EXPECT_EQ(text->text, "");
    // The value is rounded and its zeros are kept: 29.996 becomes 30.00, not 29.99 or 30.
    EXPECT_EQ(FPScount::format(29.996f), "30.00 FPS");
    EXPECT_EQ(FPScount::format(123.456f), "123.46 FPS");
}

TEST_F(MissionTest, FrameRateCountShowsTheSmoothedRateWithoutAUnit) {
    world->setFrameStep(0.02f);
    auto* counter = add<FrameRateCount>("Counter");
    counter->_text = add<engine::Text>("Text");
    // A step of 0.02 s is 50 frames a second. Twenty frames give the smoothed value time to settle
    // there.
    world->runFrames(20);
    EXPECT_EQ(counter->_text->text, "50");
}

// Two taps ask for zoom, and a tap's delayed reset clears whatever count it finds when it fires. A
// later tap's count can therefore be cut short by an earlier tap's reset.
TEST_F(MissionTest, DoubleTapAsksForZoomAndTheFirstTapsResetClearsALaterCount) {
    engine::GameObject* rig = object("Player");
    auto* controls = rig->addComponent<fpskit::PlayerControls>();
    controls->useInput = false;
    auto* taps = rig->addComponent<DoubleClickControl>();
    taps->delay = 0.5f;
    world->runFrame();
    taps->Click(); // t = 0: the reset comes at 0.5
    world->runFrame();
    taps->Click();
    EXPECT_TRUE(controls->zoomRequested);
    EXPECT_TRUE(logged("Double Clikckkc"));
    EXPECT_EQ(engine::Log::lines().back().text, "False");
    // Cleared by hand, so that a new request can be told from the old one.
    controls->zoomRequested = false;
    taps->Click(); // a third tap starts a count...
    // The wait is shorter than the 0.5 s delay, so the third tap's own reset is not yet due. Only
    // the reset left over from the first tap can have cleared the count.
    world->runFor(0.35f);
    taps->Click(); // ...which the first tap's reset cleared: no zoom
    EXPECT_FALSE(controls->zoomRequested);
    // The tap before this one started a new count, so this one completes a pair.
    taps->Click();
    EXPECT_TRUE(controls->zoomRequested);
}

// Taps count on the aiming area only (a button drawn over it takes its own), and a count is
// dropped when the HUD gives way to another screen: pause, then Resume, is no double tap.
TEST_F(MissionTest, DoubleTapComesFromTapsOnTheAimingArea) {
    // The tap positions below are in pixels of this screen size, so it is fixed before the canvas
    // is made.
    engine::Screen::width = 1280;
    engine::Screen::height = 720;
    engine::GameObject* rig = object("Player");
    auto* controls = rig->addComponent<fpskit::PlayerControls>();
    controls->useInput = false;
    rig->addComponent<DoubleClickControl>()->delay = 0.3f;
    engine::GameObject* canvas = object("Canvas");
    canvas->addComponent<engine::Canvas>();
    engine::GameObject* hud = object("HUD", canvas);
    // Positions are offsets from the screen's centre at (640, 360).
    auto place = [&](const char* name, engine::Vector2 at, engine::Vector2 size) {
        engine::GameObject* o = object(name, hud);
        engine::RectTransform::of(*o).setSizeDelta(size);
        engine::RectTransform::of(*o).setAnchoredPosition(at);
        o->addComponent<engine::Image>();
        return o;
    };
    // Covers the right half of the screen, x from 640 to 1280.
    place("AimArea", {320, 0}, {640, 720})->addComponent<engine::TouchLookArea>();
    // Centred on (1230, 680), inside the aiming area and added after it, so a press there belongs
    // to the button.
    place("Pause", {590, 320}, {80, 60})->addComponent<engine::Button>();
    world->runFrame();
    // A press needs frames to be delivered, hence the two after each one.
    auto tap = [&](engine::Vector2 at) {
        engine::Input::pressPointer(at);
        world->runFrames(2);
    };
    const engine::Vector2 aim{1000, 300}, pauseButton{1230, 680}, openView{200, 300};

    // Three taps off the aiming area, two of them on the button lying over it. If any of them
    // counted, zoom would be requested here or one tap too early below.
    tap(pauseButton);
    tap(pauseButton);
    tap(openView);
    EXPECT_FALSE(controls->zoomRequested) << "taps beside the aiming area";
    tap(aim);
    tap(aim);
    EXPECT_TRUE(controls->zoomRequested);

    controls->zoomRequested = false;
    // Longer than the 0.3 s delay, so nothing from the earlier taps reaches into the next part.
    world->runFor(0.5f);
    tap(aim);
    hud->setActive(false); // the pause screen, in real time only: game time stands still
    // With game time stopped, the delay cannot run out during these three frames. Hiding the HUD
    // is what has to drop the count.
    engine::Time::setTimeScale(0);
    world->runFrames(3);
    hud->setActive(true);
    engine::Time::setTimeScale(1);
    world->runFrame();
    tap(aim);
    EXPECT_FALSE(controls->zoomRequested) << "one tap before the pause, one after it";
    // The tap after the pause was the first of a new pair, and this is its second.
    tap(aim);
    EXPECT_TRUE(controls->zoomRequested);
}

// The parent is moved and turned so that world and local values differ and a mix-up of the two
// would show. The loop runs twice with the position and scale disturbed in between, since a reset
// done only on the first activation would pass a single round.
TEST_F(MissionTest, ResettersPutTheObjectBackEachTimeItBecomesActive) {
    engine::GameObject* parent = object("Parent");
    parent->transform().setPosition({10, 0, 0});
    parent->transform().setEulerAngles({0, 90, 0});
    engine::GameObject* child = object("Child", parent, false);
    auto* position = child->addComponent<PositionReseter>();
    position->startingPosition = {1, 2, 3};
    position->LocalTransform = false;
    auto* rotation = child->addComponent<RotationRester>();
    rotation->startingRotation = {0, 45, 0};
    auto* scale = child->addComponent<ScaleReseter>();
    scale->startingScale = {2, 2, 2};
    for (int i = 0; i < 2; ++i) {
        child->setActive(true);
        EXPECT_TRUE(near(child->transform().position(), {1, 2, 3})) << "world position, whatever the parent";
        EXPECT_TRUE(near(child->transform().localEulerAngles(), {0, 45, 0}, 1e-3f));
        EXPECT_TRUE(near(child->transform().localScale(), {2, 2, 2}));
        child->transform().setPosition({7, 7, 7});
        child->transform().setLocalScale({1, 1, 1});
        child->setActive(false);
    }
    // Both modes are swapped for one more activation: position is now local and rotation is in
    // world space.
    position->LocalTransform = true;
    rotation->LocalTransform = false;
    child->setActive(true);
    EXPECT_TRUE(near(child->transform().localPosition(), {1, 2, 3}));
    EXPECT_TRUE(near(child->transform().eulerAngles(), {0, 45, 0}, 1e-3f));
}

// Both objects get the same life, so only autoDestroy tells them apart. The checks fall at about
// 0.4 s and 0.7 s, on either side of the 0.5 s life.
TEST_F(MissionTest, SelfDestroyAfterItsLifeUnlessTurnedOff) {
    engine::GameObject* kept = object("Kept", nullptr, false);
    auto* keep = kept->addComponent<SelfDestroy>();
    keep->autoDestroy = false;
    keep->Life = 0.5f;
    engine::GameObject* gone = object("Gone", nullptr, false);
    gone->addComponent<SelfDestroy>()->Life = 0.5f;
    // A Ref turns false once its object is destroyed, which a plain pointer could not show.
    engine::Ref<engine::GameObject> keptRef(kept), goneRef(gone);
    kept->setActive(true);
    gone->setActive(true);
    world->runFor(0.4f);
    EXPECT_TRUE(goneRef);
    world->runFor(0.3f);
    EXPECT_FALSE(goneRef);
    EXPECT_TRUE(keptRef);
}

TEST_F(MissionTest, SimpleMoversEaseTowardTheTargetAndTurnPerFrame) {
    engine::GameObject* o = object("Mover", nullptr, false);
    auto* move = o->addComponent<SimpleMoveTo>();
    move->StartingPoint = {0, 0, 0};
    move->TargetPoint = {10, 0, 0};
    // Each frame covers duration times the frame time of what is left, here 5 * 0.1 = 0.5. Two
    // frames go from 0 to 5 to 7.5, so a larger duration moves faster.
    move->duration = 5; // with 0.1 s frames: half of what is left each frame
    // Placed away from the starting point, to show that activation moves it there.
    o->transform().setLocalPosition({3, 3, 3});
    o->setActive(true);
    EXPECT_TRUE(near(o->transform().localPosition(), {0, 0, 0}));
    world->runFrames(2);
    EXPECT_TRUE(near(o->transform().localPosition(), {7.5f, 0, 0}));
    engine::GameObject* spinner = object("Spinner");
    spinner->addComponent<SimpleRotateBy>()->rotation = {0, 10, 0};
    // Three frames of 10 degrees make 30. If the turn were scaled by the 0.5 s step it would be
    // 15.
    world->setFrameStep(0.5f); // per frame, whatever the frame's length
    world->runFrames(3);
    EXPECT_NEAR(spinner->transform().eulerAngles().y, 30, 1e-3);
}

TEST_F(MissionTest, JoystickRotatorPlaysTheWalkFastWhileSprinting) {
    engine::GameObject* walk = object("Walk");
    auto* animator = walk->addComponent<engine::Animator>();
    auto* motor = object("Player")->addComponent<fpskit::PlayerMotor>();
    motor->setEnabled(false); // the flag is set by hand here
    auto* rotator = add<JoystickRotator>("Rotator");
    rotator->walk = walk;
    // The test never assigns fpswalker. The rotator finds the motor when it is added, so the
    // player has to exist before it.
    EXPECT_EQ(rotator->fpswalker.get(), motor);
    // Sprinting comes first, so the second pass also shows the speed dropping back from 5 to 0.5.
    for (bool sprinting : {true, false}) {
        motor->sprinting = sprinting;
        world->runFrame();
        EXPECT_EQ(animator->speed, sprinting ? 5.0f : 0.5f);
    }
}

TEST_F(MissionTest, AnimationTriggersResetTheListThenPlayOnTheActivatorOnly) {
    engine::GameObject* door = object("Door", nullptr, false);
    auto* animator = door->addComponent<engine::Animator>();
    auto* animations = door->addComponent<AnimationsController>();
    animations->TriggerList = {"Open", "Close"};
    door->setActive(true);
    // Close is set first to show that PlayAnimation clears every trigger in TriggerList before
    // setting its own. A trigger left set could start the wrong animation afterwards.
    animator->SetTrigger("Close");
    animations->PlayAnimation("Open");
    EXPECT_TRUE(animator->isTriggerSet("Open"));
    EXPECT_FALSE(animator->isTriggerSet("Close"));
    animations->ResetAnimationTrigger("Open");
    EXPECT_FALSE(animator->isTriggerSet("Open"));

    engine::GameObject* zone = object("Zone");
    zone->addComponent<engine::BoxCollider>()->isTrigger = true;
    auto* player = zone->addComponent<AnimationPlayer>();
    player->controller = animations;
    player->ActivatorTag = "Player";
    player->TriggerEnterAnimationTag = "Open";
    player->TriggerExitAnimationTag = "Close";
    engine::GameObject* walker = object("Walker");
    walker->transform().setPosition({50, 0, 0});
    walker->addComponent<engine::SphereCollider>();
    auto* body = walker->addComponent<engine::Rigidbody>();
    // Physics reports trigger contacts only when a rigidbody is involved. A kinematic one without
    // gravity stays exactly where the test puts it.
    body->isKinematic = true;
    body->useGravity = false;
    world->runFrames(2);
    // The walker enters and leaves by being moved between the zone at the origin and a point 50 m
    // away. Two frames after each move let physics notice the change.
    walker->transform().setPosition({0, 0, 0});
    world->runFrames(2);
    EXPECT_FALSE(animator->isTriggerSet("Open")) << "untagged";
    walker->transform().setPosition({50, 0, 0});
    world->runFrames(2);
    // Tagged while outside, so the next entry is a new contact made with the tag in place.
    walker->setTag("Player");
    walker->transform().setPosition({0, 0, 0});
    world->runFrames(2);
    EXPECT_TRUE(animator->isTriggerSet("Open"));
    walker->transform().setPosition({50, 0, 0});
    world->runFrames(2);
    // Leaving plays Close through the same controller, which is why Open is cleared again.
    EXPECT_TRUE(animator->isTriggerSet("Close"));
    EXPECT_FALSE(animator->isTriggerSet("Open"));
}

// CurrentLevel is used directly as the index into PlayerPos. Spawn i stands at x = i and is turned
// 10 * i degrees, so level 3 must give x = 3 and 30 degrees. Level 9 takes the last entry.
TEST_F(MissionTest, PlayerPosManagerPlacesThePlayerAtTheLevelsSpawnPoint) {
    std::vector<engine::Ref<engine::GameObject>> spawns;
    for (int i = 0; i < 10; ++i) {
        engine::GameObject* s = object("Spawn" + std::to_string(i));
        s->transform().setPosition({float(i), 0, 5});
        s->transform().setLocalEulerAngles({0, 10.0f * i, 0});
        spawns.push_back(s);
    }
    for (int level : {9, 3}) {
        DataCentre::CurrentLevel = level;
        engine::GameObject* player = object("Player");
        engine::GameObject* manager = object("Manager", nullptr, false);
        auto* pos = manager->addComponent<PlayerPosManager>();
        pos->PlayerPos = spawns;
        pos->Player = player;
        pos->playerMain = player;
        manager->setActive(true);
        // Checked before any frame has run, so the turn must come from the activation; the
        // position is checked one frame later.
        EXPECT_NEAR(player->transform().eulerAngles().y, 10.0f * level, 1e-3) << "when created";
        world->runFrame();
        EXPECT_TRUE(near(player->transform().position(), {float(level), 0, 5}));
    }
    // Ten spawn points end at index 9, so level 10 has none. The component must log that instead
    // of reading past the list.
    DataCentre::CurrentLevel = 10; // a list one short
    auto* pos = add<PlayerPosManager>("Short");
    pos->PlayerPos = spawns;
    pos->Player = object("Player");
    world->runFrame();
    EXPECT_TRUE(logged("no spawn point for CurrentLevel 10"));
}

} // namespace Vornhollow::testing
