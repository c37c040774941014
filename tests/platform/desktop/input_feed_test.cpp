// The window's events as the input package and the buttons see them, from events made by
// hand (no window needed).
#include "desktop/input/input_feed.h"

#include "engine/core/settings_store.h"
#include "engine/engine.h"
#include "input/input.h"
#include "ui/layout/rect_transform.h"
#include "ui/touch/on_screen_joystick.h"
#include "ui/ui.h"
#include "ui/widgets/button.h"
#include "ui/widgets/image.h"

#include <gtest/gtest.h>

#include <SDL.h>

using namespace engine;
using engine::desktop::Bindings;
using engine::desktop::InputFeed;

namespace {

class InputFeedTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setConsole(false);
        registerUiClasses();
        Input::reset();
        Screen::width = 1280; // whatever a window opened before in this process left
        Screen::height = 720;
        feed.setWindowSize(1280, 720, 1280, 720);
        SettingsStore::SetFloat(OnScreenJoystick::DeadZoneSetting, 0); // the stick's travel as it is
    }
    void TearDown() override {
        Input::reset();
        SettingsStore::DeleteKey(OnScreenJoystick::DeadZoneSetting);
    }

    void key(SDL_Keycode k, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = k;
        feed.handle(e);
    }
    void padButton(SDL_GameControllerButton b, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
        e.cbutton.button = static_cast<Uint8>(b);
        feed.handle(e);
    }
    void padAxis(SDL_GameControllerAxis axis, Sint16 value) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.axis = static_cast<Uint8>(axis);
        e.caxis.value = value;
        feed.handle(e);
    }
    void mouseButton(Uint8 button, bool down, int x, int y) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
        feed.handle(e);
    }
    void mouseMove(int x, int y, int dx, int dy) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        e.motion.xrel = dx;
        e.motion.yrel = dy;
        feed.handle(e);
    }
    void frame() {
        feed.beforeFrame(0.02f);
        world.runFrame();
    }
    Button* button(const char* name, Vector2 at) {
        GameObject* o = world.createObject(name);
        auto* b = o->addComponent<Button>();
        RectTransform::of(*o).setSizeDelta({160, 160});
        RectTransform::of(*o).setAnchoredPosition(at);
        return b;
    }

    World world;
    InputFeed feed{Bindings::defaults()};
};

TEST_F(InputFeedTest, KeysReachTheGameAsThemselvesAndBoundControlsHoldTheirKeys) {
    key(SDLK_r, true);
    frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::R));
    key(SDLK_r, false);
    frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::R));

    // The controller's Back is Escape too; Escape stays down while either holds it.
    padButton(SDL_CONTROLLER_BUTTON_BACK, true);
    key(SDLK_ESCAPE, true);
    frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    padButton(SDL_CONTROLLER_BUTTON_BACK, false);
    frame();
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    key(SDLK_ESCAPE, false);
    frame();
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));

    key(SDLK_EQUALS, true); // bound to the range key the helicopter reads
    frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::KeypadPlus));
}

TEST_F(InputFeedTest, AxesComeFromKeysSticksTheMouseAndADrag) {
    key(SDLK_d, true);
    frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Move X"), 1.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Pilot Pedals Keys"), 1.0f);
    key(SDLK_d, false);

    padAxis(SDL_CONTROLLER_AXIS_LEFTY, -32767); // stick pushed forward: SDL's y points down
    padAxis(SDL_CONTROLLER_AXIS_RIGHTX, 3000);  // inside the dead zone
    frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Move Y"), 1.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Pilot Collective"), 1.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Look X"), 0.0f);

    // A pad's look is a rate, times its own sensitivity.
    engine::desktop::Bindings faster = Bindings::defaults();
    faster.padLookSensitivity = 2;
    feed.setBindings(faster);
    padAxis(SDL_CONTROLLER_AXIS_RIGHTX, -32767);
    frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Look X"), -2.0f);
    padAxis(SDL_CONTROLLER_AXIS_RIGHTX, 0);

    // A free mouse is a pointer: moving it turns nothing.
    mouseMove(700, 300, 4, -2);
    frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Look X"), 0.0f);
    EXPECT_EQ(Input::lookTurn(), (Vector2{0, 0}));

    // The right button held and dragged is a stick: a quarter of the window's height is full.
    mouseButton(SDL_BUTTON_RIGHT, true, 640, 360);
    mouseMove(640 + 90, 360 - 180, 90, -180);
    frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Pilot Cyclic X"), 0.5f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Pilot Cyclic Y"), 1.0f);
    mouseButton(SDL_BUTTON_RIGHT, false, 730, 180);
    frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Pilot Cyclic Y"), 0.0f);
}

TEST_F(InputFeedTest, TheLeftButtonIsThePointerAndTapsTheButtonUnderIt) {
    Button* map = button("Map", {-240, 0});
    Button* locked = button("Locked", {0, 0});
    world.createObject("Lock")->addComponent<Image>(); // over the middle button
    RectTransform::of(*world.findByPath("Lock")).setSizeDelta({160, 160});

    mouseButton(SDL_BUTTON_LEFT, true, 400, 360); // the window's (400, 360) is the canvas's (-240, 0)
    frame();
    EXPECT_TRUE(Input::GetPointerDown());
    EXPECT_EQ(Input::pointerPosition(), (Vector2{400, 360}));
    mouseButton(SDL_BUTTON_LEFT, false, 402, 358);
    EXPECT_EQ(feed.taps().release({0, 0}), nullptr); // already released
    frame();
    frame(); // the input package lets the pointer go in the frame after the release
    EXPECT_FALSE(Input::GetPointer());

    // A press and a release over the same button click it; moving off it before the release
    // does not; a covering picture takes the tap.
    feed.taps().press({400, 360});
    EXPECT_EQ(feed.taps().release({410, 350}), map);
    feed.taps().press({400, 360});
    EXPECT_EQ(feed.taps().release({640, 360}), nullptr);
    feed.taps().press({640, 360});
    EXPECT_EQ(feed.taps().release({640, 360}), nullptr);
    (void)locked;
}

// A captured mouse turns the view directly: its counts times the degrees a count and the
// sensitivity, as they come, at no rate; up is up unless invert Y; smoothing spreads a turn over
// frames and still ends where the mouse sent it.
TEST_F(InputFeedTest, ACapturedMouseTurnsTheViewByItsCounts) {
    feed.setCaptured(true);
    mouseMove(0, 0, 100, -50);
    mouseMove(0, 0, 900, 0);
    frame();
    const float perCount = 0.022f * 3;
    EXPECT_NEAR(Input::lookTurn().x, 1000 * perCount, 1e-3f);
    EXPECT_NEAR(Input::lookTurn().y, 50 * perCount, 1e-4f);
    EXPECT_EQ(Input::pointerPosition(), (Vector2{0, 0})) << "the hidden pointer stays";
    frame();
    EXPECT_EQ(Input::lookTurn(), (Vector2{0, 0})) << "a count turns once";

    Bindings b = Bindings::defaults();
    b.invertY = true;
    b.mouseSmoothing = 0.5f;
    feed.setBindings(b);
    mouseMove(0, 0, 0, -100);
    frame();
    EXPECT_NEAR(Input::lookTurn().y, -50 * perCount, 1e-4f);
    float total = Input::lookTurn().y;
    for (int i = 0; i < 30; ++i) {
        frame();
        total += Input::lookTurn().y;
    }
    EXPECT_NEAR(total, -100 * perCount, 1e-3f);
}

// Captured, the left button fires wherever the hidden pointer is and presses nothing; free, it
// is a finger: a press on the stick walks and a press on a button taps it, and neither fires;
// only a press where no widget is fires.
TEST_F(InputFeedTest, TheLeftButtonFiresOnlyWhereNoControlTakesIt) {
    // The stick, 200 wide, around the window point (200, 520); a button in the middle.
    GameObject* pad = world.createObject("Stick");
    RectTransform::of(*pad).setSizeDelta({200, 200});
    RectTransform::of(*pad).setAnchoredPosition({-440, -160});
    auto* stick = pad->addComponent<OnScreenJoystick>();
    pad->addComponent<Image>();
    button("Button", {0, 0});

    mouseButton(SDL_BUTTON_LEFT, true, 200, 520);
    frame();
    EXPECT_TRUE(stick->held());
    mouseMove(260, 520, 60, 0);
    frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Move X"), 0.6f);
    EXPECT_FALSE(Input::GetKey(KeyCode::LeftControl)) << "a drag on the stick fired";
    mouseButton(SDL_BUTTON_LEFT, false, 260, 520);
    frame();

    mouseButton(SDL_BUTTON_LEFT, true, 640, 360); // on the button
    frame();
    EXPECT_FALSE(Input::GetKey(KeyCode::LeftControl));
    EXPECT_EQ(Input::pressedControl(), "MouseLeft") << "a control that rebinds still hears it";
    mouseButton(SDL_BUTTON_LEFT, false, 640, 360);
    frame();

    mouseButton(SDL_BUTTON_LEFT, true, 1100, 100); // on no widget
    frame();
    EXPECT_TRUE(Input::GetKey(KeyCode::LeftControl));
    mouseButton(SDL_BUTTON_LEFT, false, 1100, 100);
    frame();
    EXPECT_FALSE(Input::GetKey(KeyCode::LeftControl));

    feed.setCaptured(true);
    mouseButton(SDL_BUTTON_LEFT, true, 200, 520); // over the stick, unseen
    frame();
    frame();
    EXPECT_TRUE(Input::GetKey(KeyCode::LeftControl));
    EXPECT_FALSE(stick->held());
    EXPECT_FALSE(Input::GetPointer());
    mouseButton(SDL_BUTTON_LEFT, false, 200, 520);
    frame();
    frame();

    // A finger SDL hands over as the mouse stays a finger while the mouse is captured, and a
    // finger tells the host this is a touch screen.
    EXPECT_FALSE(feed.touchSeen());
    SDL_Event touch{};
    touch.type = SDL_FINGERDOWN;
    touch.tfinger.x = 200.0f / 1280;
    touch.tfinger.y = 520.0f / 720;
    feed.handle(touch);
    EXPECT_TRUE(feed.touchSeen());
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.which = SDL_TOUCH_MOUSEID;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 200;
    e.button.y = 520;
    feed.handle(e);
    frame();
    EXPECT_TRUE(stick->held());
    EXPECT_FALSE(Input::GetKey(KeyCode::LeftControl));
}

// A bound key reaches the game only through its binding, so rebinding frees it; the pause
// controls are asked for once per press.
TEST_F(InputFeedTest, ABoundKeyIsHeldThroughItsBindingAndPauseIsAskedFor) {
    key(SDLK_ESCAPE, true);
    EXPECT_TRUE(feed.takePauseRequest());
    EXPECT_FALSE(feed.takePauseRequest());
    key(SDLK_ESCAPE, false);
    padButton(SDL_CONTROLLER_BUTTON_START, true);
    EXPECT_TRUE(feed.takePauseRequest());
    padButton(SDL_CONTROLLER_BUTTON_START, false);

    feed.setBindings(Bindings::build([](std::string_view setting, std::string_view value) {
        return std::string(setting == "input.key.LeftControl" ? "F, PadRightTrigger" : value);
    }));
    key(SDLK_LCTRL, true);
    frame();
    EXPECT_FALSE(Input::GetKey(KeyCode::LeftControl)) << "fire was rebound away from LeftControl";
    key(SDLK_LCTRL, false);
    key(SDLK_f, true);
    frame();
    EXPECT_TRUE(Input::GetKey(KeyCode::LeftControl));
    EXPECT_EQ(Input::pressedControl(), "F");
    key(SDLK_f, false);
    frame();
    EXPECT_FALSE(Input::GetKey(KeyCode::LeftControl));
}

// Keys at rest write nothing, on the first frame too: an axis set before it (a script's `axis`
// line) or later (an on-screen stick) is kept until its keys move.
TEST_F(InputFeedTest, AnAxisIsWrittenOnlyWhenItsControlsChangeIt) {
    Input::setAxis("Move X", 0.4f);
    frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Move X"), 0.4f);
    Input::setAxis("Move X", 0.3f);
    frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Move X"), 0.3f);
    key(SDLK_a, true);
    frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Move X"), -1.0f);
    key(SDLK_a, false);
    frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Move X"), 0.0f);
}

TEST_F(InputFeedTest, LettingGoOfEverythingReleasesKeysAndAxes) {
    key(SDLK_w, true);
    padButton(SDL_CONTROLLER_BUTTON_A, true);
    frame();
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    feed.releaseAll();
    frame();
    EXPECT_FALSE(Input::GetKey(KeyCode::W));
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    EXPECT_FLOAT_EQ(Input::GetAxis("Move Y"), 0.0f);
    key(SDLK_w, false); // the late release of a key let go already changes nothing
    frame();
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::W));
}

} // namespace

// A controller plugged in through SDL's game controller API (a virtual one: no device needed) is
// opened when SDL says it came, its buttons and sticks reach the game through the bindings, and
// what it held is let go when it is pulled out.
TEST_F(InputFeedTest, AControllerIsOpenedWhenPluggedInAndLetGoWhenPulledOut) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    SDL_VirtualJoystickDesc pad{};
    pad.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    pad.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    pad.naxes = SDL_CONTROLLER_AXIS_MAX;
    pad.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    pad.name = "virtual pad";
    const int index = SDL_JoystickAttachVirtualEx(&pad);
    ASSERT_GE(index, 0) << SDL_GetError();
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(index);
    auto pump = [&] {
        SDL_Event e;
        while (SDL_PollEvent(&e)) feed.handle(e);
        frame();
    };
    pump(); // the pad arrives and the feed opens it
    SDL_Joystick* stick = SDL_JoystickFromInstanceID(id);
    ASSERT_NE(stick, nullptr) << "the feed did not open the controller";

    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, 1);
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    pump();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_FLOAT_EQ(Input::GetAxis("Move X"), 1.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Pilot Pedals"), 1.0f);

    SDL_JoystickDetachVirtual(index);
    pump();
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    EXPECT_FLOAT_EQ(Input::GetAxis("Move X"), 0.0f);
    EXPECT_EQ(SDL_JoystickFromInstanceID(id), nullptr) << "the feed did not close the controller";
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}
