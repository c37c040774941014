#pragma once
// The host's loop, whatever drives it: one step on the real clock (events, input, the world's
// frame, ads, sound, picture, present; a paused game only keeps its picture up). The desktop's
// blocking DesktopHost::play() calls step() and sleeps what it asks; the web page's frame
// callback calls step() each time the browser draws (web/web_host.h).

namespace engine {
class World;
}

namespace engine::desktop {

class DesktopHost;

class HostLoop {
public:
    HostLoop(DesktopHost& host, World& world);

    // Runs what is due now on the host's clock. False once the game is over: the window closed
    // or the game quit; DesktopHost::endPlay() then.
    bool step();
    // How long the caller may wait before the next step: what the frame cap leaves of the
    // frame, or a paused game's slow beat. 0: at once.
    double idleSeconds() const { return idle_; }

private:
    DesktopHost& host_;
    World& world_;
    double last_ = -1; // the previous step's clock, -1 before the first
    double idle_ = 0;
};

} // namespace engine::desktop
