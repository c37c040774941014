#pragma once
// Plays a runner script in the window: every frame is drawn, keys and taps go through SDL's
// event queue as a player's would, and the frame step is the script's (as headless), so a
// script gives the same game in the window as in the headless runner. Commands of its own:
//
//   screenshot FILE                  the window's picture as PNG
//   expect-pixel X Y COLOUR [TOL]    the pixel at X, Y (from the top left) is COLOUR within TOL
//   click X Y                        a left click at the window point
//   mouse-move X Y                   the mouse moves to the window point
//   hold NAME / release NAME         a key (or any control a binding may name) held / let go
//                                    (a mouse button where the mouse is)
//   focus true|false                 the window gains or loses the focus
//   resize W H                       the window takes that size

#include "runner/script_host.h"

#include <vector>

namespace engine::desktop {

class DesktopHost;

class DesktopScriptHost : public runner::ScriptHost {
public:
    DesktopScriptHost(DesktopHost& host, World& world);

    void runFrames(World& world, int count) override;
    void runFor(World& world, float realSeconds) override;
    void pressKey(KeyCode key) override;
    void pressPointer() override;
    std::string tap(GameObject& object, Button& button) override;
    const std::vector<Command>& commands() const override { return commands_; }
    bool closed() const override;

private:
    void frame(World& world);
    // Pushes a mouse motion to the window point; the input sees it at the next pump.
    void moveMouse(float x, float y);
    // Pushes a left click at the window point and hands it to the input at once.
    void click(float x, float y, bool andRelease);
    std::string probe(const std::vector<runner::Token>& args);
    std::string screenshot(const std::vector<runner::Token>& args);

    DesktopHost& host_;
    World& world_;
    // What a key or pointer press lets go after the next frame.
    std::vector<int> releaseKeys_; // SDL key codes
    bool releasePointer_ = false;
    int mouseX_ = 0, mouseY_ = 0; // where the script's mouse is
    std::vector<Command> commands_;
};

} // namespace engine::desktop
