/*
 * Plays script commands by pushing made-up SDL events on the queue, so the game meets them where
 * real input arrives. The constructor fills a table in which each command has a function that
 * checks its arguments and one that acts on them; the acting one unwraps values without testing
 * them again, so the check must have passed. The pointer's place is shared by the mouse commands
 * and moves only in moveMouse(). Presses of a key or the pointer leave a note that frame() turns
 * into a release after the next drawn frame. A returned text is a failure, an empty one success.
 */
#include "desktop/host/desktop_script_host.h"

#include "desktop/host/desktop_host.h"
#include "desktop/input/input_feed.h"
#include "engine/core/log.h"
#include "engine/object/game_object.h"
#include "engine/world/time.h"
#include "engine/world/world.h"
#include "render/texture.h"
#include "runner/script.h"
#include "ui/layout/hit_test.h"
#include "ui/widgets/button.h"

#include <SDL.h>

#include <cmath>

namespace engine::desktop {

namespace {
// The check for a command whose arguments can be any text; a bad file name shows up only when the
// file is written.
std::string noProblem(const std::vector<runner::Token>&) {
    return {};
}

// Gives nothing for text that does not parse and for a literal of another kind alike. The parser's
// error is dropped, as the callers word their own.
std::optional<double> number(const runner::Token& token) {
    std::string error;
    auto lit = runner::parseLiteral(token, error);
    if (!lit || lit->kind != runner::Literal::Kind::Number) return std::nullopt;
    return lit->number;
}

// Looks at the first `count` arguments and names the first bad one. A shorter list is no problem
// here: the second bound only keeps the index inside it.
std::string checkNumbers(const std::vector<runner::Token>& args, size_t count) {
    for (size_t i = 0; i < count && i < args.size(); ++i)
        if (!number(args[i])) return "expected a number, got " + args[i].text;
    return {};
}

std::optional<Control> controlOf(const runner::Token& token) {
    return controlNamed(token.text);
}

// The scancode is looked up from the key code in the current keyboard layout, so handlers reading
// either field see the same key.
SDL_Event keyEvent(int sdlKey, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = sdlKey;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(sdlKey);
    return e;
}

// Leaves a mouse button's window and position at zero, for pushControl to fill in. An analog
// control would come out with event type 0, which is why checkControl refuses it first.
SDL_Event controlEvent(const Control& c, bool down) {
    SDL_Event e{};
    switch (c.kind) {
    case Control::Kind::Key:
        return keyEvent(c.code, down);
    case Control::Kind::MouseButton:
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = static_cast<Uint8>(c.code);
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        break;
    case Control::Kind::PadButton:
        e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
        e.cbutton.button = static_cast<Uint8>(c.code);
        e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
        break;
    case Control::Kind::Wheel:
        e.type = SDL_MOUSEWHEEL;
        // A wheel has no held state: going down turns it by the control's code, and letting go
        // sends a turn of 0.
        e.wheel.y = down ? c.code : 0;
        break;
    case Control::Kind::Analog:
        break; // not held by name
    }
    return e;
}
} // namespace

DesktopScriptHost::DesktopScriptHost(DesktopHost& host, World& world) : host_(host), world_(world) {
    // Lets through just what controlEvent can turn into an event, so that the run function may
    // unwrap controlOf() blindly.
    auto checkControl = [](const std::vector<runner::Token>& args) {
        auto c = controlOf(args[0]);
        if (!c) return "unknown control \"" + args[0].text + "\"";
        if (c->kind == Control::Kind::Analog) return args[0].text + " is an analog source, not a button";
        return std::string();
    };
    // Makes the run function for both hold and release. The flag is captured by copy because the
    // function stays in commands_ long after this parameter is gone.
    auto pushControl = [this](bool down) {
        return [this, down](const std::vector<runner::Token>& args) {
            SDL_Event e = controlEvent(*controlOf(args[0]), down);
            if (e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP) {
                // A button goes down where the mouse is, as a real one does.
                e.button.windowID = host_.window().id();
                e.button.x = mouseX_;
                e.button.y = mouseY_;
            }
            // Only queued: the input sees it at the next pump, while click, focus and resize pump
            // before they return.
            SDL_PushEvent(&e);
            return std::string();
        };
    };
    // Each row holds the name, the fewest and most arguments, the usage text, the check and the
    // action. The lambdas index their arguments directly, relying on those two counts.
    commands_ = {
        {"screenshot", 1, 1, "screenshot FILE", noProblem,
         [this](const std::vector<runner::Token>& args) { return screenshot(args); }},
        {"expect-pixel", 3, 4, "expect-pixel X Y [R,G,B] [TOLERANCE]",
         [](const std::vector<runner::Token>& args) {
             // The first problem found is the one reported, as each later test runs only while
             // `problem` is empty. [1,0.5,0] passes and [1,0] is refused; a fourth part is
             // accepted, and probe() compares the first three.
             std::string problem = checkNumbers(args, 2);
             std::string error;
             auto colour = runner::parseLiteral(args[2], error);
             if (problem.empty() && (!colour || colour->kind != runner::Literal::Kind::Vector ||
                                     (colour->elements.size() != 3 && colour->elements.size() != 4)))
                 problem = "expected a colour [r,g,b] with parts 0..1, got " + args[2].text;
             if (problem.empty() && args.size() == 4 && !number(args[3]))
                 problem = "expected a tolerance, got " + args[3].text;
             return problem;
         },
         [this](const std::vector<runner::Token>& args) { return probe(args); }},
        {"click", 2, 2, "click X Y",
         [](const std::vector<runner::Token>& args) { return checkNumbers(args, 2); },
         [this](const std::vector<runner::Token>& args) {
             click(static_cast<float>(*number(args[0])), static_cast<float>(*number(args[1])), true);
             return std::string();
         }},
        {"mouse-move", 2, 2, "mouse-move X Y",
         [](const std::vector<runner::Token>& args) { return checkNumbers(args, 2); },
         [this](const std::vector<runner::Token>& args) {
             moveMouse(static_cast<float>(*number(args[0])), static_cast<float>(*number(args[1])));
             return std::string();
         }},
        {"mouse-turn", 2, 2, "mouse-turn DX DY",
         [](const std::vector<runner::Token>& args) { return checkNumbers(args, 2); },
         [this](const std::vector<runner::Token>& args) {
             // What a captured mouse reports: counts moved, the hidden pointer where it was.
             SDL_Event e{};
             e.type = SDL_MOUSEMOTION;
             e.motion.windowID = host_.window().id();
             e.motion.x = static_cast<Sint32>(mouseX_);
             e.motion.y = static_cast<Sint32>(mouseY_);
             // Whole counts, rounded half away from zero: 2.5 turns by 3 and 0.4 by nothing. The
             // stored mouse position stays, so a later click or move still starts from there.
             e.motion.xrel = static_cast<Sint32>(std::lround(*number(args[0])));
             e.motion.yrel = static_cast<Sint32>(std::lround(*number(args[1])));
             SDL_PushEvent(&e);
             return std::string();
         }},
        {"hold", 1, 1, "hold CONTROL", checkControl, pushControl(true)},
        {"release", 1, 1, "release CONTROL", checkControl, pushControl(false)},
        {"focus", 1, 1, "focus true|false",
         [](const std::vector<runner::Token>& args) {
             return args[0].text == "true" || args[0].text == "false" ? std::string()
                                                                      : "expected true or false";
         },
         [this](const std::vector<runner::Token>& args) {
             SDL_Event e{};
             e.type = SDL_WINDOWEVENT;
             e.window.windowID = host_.window().id();
             // Only the event is made; the desktop's real focus is left alone. The pump below has
             // the host take it up before the next command.
             e.window.event =
                 args[0].text == "true" ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
             SDL_PushEvent(&e);
             host_.pumpEvents();
             return std::string();
         }},
        {"resize", 2, 2, "resize WIDTH HEIGHT",
         [](const std::vector<runner::Token>& args) {
             std::string problem = checkNumbers(args, 2);
             // The emptiness test comes first in the loop, so number() is unwrapped only after
             // both arguments passed as numbers. Both limits are allowed: 64 passes, 63 does not.
             for (size_t i = 0; problem.empty() && i < 2; ++i)
                 if (*number(args[i]) < 64 || *number(args[i]) > 8192)
                     problem = "a window side is 64 to 8192 pixels";
             return problem;
         },
         [this](const std::vector<runner::Token>& args) {
             // The window is resized before the event tells of it. The event carries no size of
             // its own, its data1 and data2 staying 0.
             SDL_SetWindowSize(host_.window().native(), static_cast<int>(*number(args[0])),
                               static_cast<int>(*number(args[1])));
             SDL_Event e{};
             e.type = SDL_WINDOWEVENT;
             e.window.windowID = host_.window().id();
             e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
             SDL_PushEvent(&e);
             host_.pumpEvents();
             return std::string();
         }},
    };
}

// Steps by the world's fixed frame step, not by the clock. The releases are pushed after the
// frame, so a key pressed before it is down for that whole frame; pushed earlier, press and
// release would arrive in the same pump.
void DesktopScriptHost::frame(World& world) {
    host_.frame(world, world.frameStep());
    for (int key : releaseKeys_) {
        SDL_Event up = keyEvent(key, false);
        SDL_PushEvent(&up);
    }
    releaseKeys_.clear();
    // The release goes to the centre, where pressPointer() pressed. Its state stays 0, which is
    // SDL_RELEASED.
    if (releasePointer_) {
        SDL_Event up{};
        up.type = SDL_MOUSEBUTTONUP;
        up.button.windowID = host_.window().id();
        up.button.button = SDL_BUTTON_LEFT;
        up.button.x = host_.window().width() / 2;
        up.button.y = host_.window().height() / 2;
        SDL_PushEvent(&up);
        releasePointer_ = false;
    }
}

// A count of zero or less draws nothing.
void DesktopScriptHost::runFrames(World& world, int count) {
    // Closing the window (or TERM, which SDL turns into the same quit event) ends a long wait at
    // once rather than after its frames.
    for (int i = 0; i < count && !host_.closing(); ++i) frame(world);
}

bool DesktopScriptHost::closed() const {
    return host_.closing();
}

void DesktopScriptHost::runFor(World& world, float realSeconds) {
    // As headless: the frames of the step that make up that much time. Counted, not timed, so
    // a wait also ends while a paused window stands still.
    runFrames(world, world.framesFor(realSeconds));
}

// Queues only the press and notes the SDL key code, so the release needs no second mapping.
// Pressing twice before a frame notes two releases.
void DesktopScriptHost::pressKey(KeyCode key) {
    const int sdl = sdlKeyOf(key);
    SDL_Event down = keyEvent(sdl, true);
    SDL_PushEvent(&down);
    releaseKeys_.push_back(sdl);
}

// The press is pumped at once by click(), but the release waits for frame(), so the pointer is
// down during one frame.
void DesktopScriptHost::pressPointer() {
    click(host_.window().width() / 2, host_.window().height() / 2, false);
    releasePointer_ = true;
}

// The relative motion is taken from the old position, so it must be worked out before mouseX_ and
// mouseY_ are overwritten. From (100, 50) to (130.6, 40.2) gives the point (131, 40) and the
// motion (31, -10).
void DesktopScriptHost::moveMouse(float x, float y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = host_.window().id();
    e.motion.x = static_cast<Sint32>(std::lround(x));
    e.motion.y = static_cast<Sint32>(std::lround(y));
    e.motion.xrel = e.motion.x - mouseX_;
    e.motion.yrel = e.motion.y - mouseY_;
    mouseX_ = e.motion.x;
    mouseY_ = e.motion.y;
    SDL_PushEvent(&e);
}

// The motion is queued first, so the pointer is already at the point when the button goes down
// there.
void DesktopScriptHost::click(float x, float y, bool andRelease) {
    moveMouse(x, y);
    SDL_Event b{};
    b.type = SDL_MOUSEBUTTONDOWN;
    b.button.windowID = host_.window().id();
    b.button.button = SDL_BUTTON_LEFT;
    b.button.state = SDL_PRESSED;
    b.button.clicks = 1;
    b.button.x = mouseX_;
    b.button.y = mouseY_;
    SDL_PushEvent(&b);
    // SDL_PushEvent copies the event, so the same one can be changed into the release without
    // touching the press in the queue.
    if (andRelease) {
        b.type = SDL_MOUSEBUTTONUP;
        b.button.state = SDL_RELEASED;
        SDL_PushEvent(&b);
    }
    host_.pumpEvents();
}

// Sends a real click at the button's centre, but first makes sure that the point leads back to
// this button. One that is covered by another is reported, not clicked past.
std::string DesktopScriptHost::tap(GameObject& object, Button& button) {
    const auto centre = widgetCentre(object);
    if (!centre) { // not laid out: pressed as the headless runner does
        button.click();
        return {};
    }
    const Vector2 at = host_.input().taps().toWindow(*centre);
    // Rounded before the test because moveMouse() rounds too: a centre at 200.4 is tested at 200,
    // the very point the click will use.
    if (PointerTaps::buttonAt(host_.input().taps().toCanvas({std::round(at.x), std::round(at.y)})) != &button)
        return "a tap at the window point (" + std::to_string(std::lround(at.x)) + ", " +
               std::to_string(std::lround(at.y)) + ") does not reach it";
    click(at.x, at.y, true);
    return {};
}

std::string DesktopScriptHost::screenshot(const std::vector<runner::Token>& args) {
    auto picture = host_.window().readPixels(); // the last frame's picture, as on screen
    // Reading the window gives no picture once it is closed, hence the null test before writing.
    if (!picture || !picture->writePng(args[0].text)) return "cannot write the screenshot " + args[0].text;
    Log::info("screenshot " + args[0].text + " (" + std::to_string(picture->width()) + " x " +
              std::to_string(picture->height()) + ")");
    return {};
}

// Unwraps the colour and the numbers untested, as the command's check has been through them.
std::string DesktopScriptHost::probe(const std::vector<runner::Token>& args) {
    std::string error;
    const auto colour = runner::parseLiteral(args[2], error);
    // The default allows about 5 steps of 255: 5/255 is 0.0196 and passes, 6/255 is 0.0235 and
    // fails.
    const double tolerance = args.size() == 4 ? *number(args[3]) : 0.02;
    auto picture = host_.window().readPixels();
    // Fractions are cut off, so 10.9 reads pixel 10. These count the picture's pixels, which on a
    // high-density display are finer than the window points click takes.
    const int x = static_cast<int>(*number(args[0])), y = static_cast<int>(*number(args[1]));
    if (!picture || x < 0 || y < 0 || x >= picture->width() || y >= picture->height())
        return "the pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") is outside the window";
    // The script counts rows from the top and the texture from the bottom: in a picture 720 high,
    // y 0 reads row 719.
    const Color got = picture->GetPixel(x, picture->height() - 1 - y);
    const double want[3] = {colour->elements[0], colour->elements[1], colour->elements[2]};
    const double have[3] = {got.r, got.g, got.b};
    for (int i = 0; i < 3; ++i)
        if (std::fabs(want[i] - have[i]) > tolerance) {
            char text[160];
            std::snprintf(text, sizeof text,
                          "expected the pixel (%d, %d) to be [%.3f,%.3f,%.3f], got [%.3f,%.3f,%.3f]", x, y,
                          want[0], want[1], want[2], have[0], have[1], have[2]);
            return text;
        }
    return {};
}

} // namespace engine::desktop
