#include "desktop/host/host_loop.h"

#include "desktop/host/desktop_host.h"
#include "engine/core/application.h"

namespace engine::desktop {

namespace {
constexpr double kPausedBeat = 0.05; // a paused game still answers its window this often
} // namespace

HostLoop::HostLoop(DesktopHost& host, World& world) : host_(host), world_(world) {}

bool HostLoop::step() {
    idle_ = 0;
    const double now = DesktopHost::clock();
    if (host_.closing() || Application::quitRequested()) return false;
    // A paused game counts no time: coming back does not bring a burst of frames.
    const double seconds = last_ < 0 || host_.paused() ? 0.0 : now - last_;
    last_ = now;
    if (host_.paused()) {
        host_.idle();
        idle_ = kPausedBeat;
        return true;
    }
    host_.frame(world_, static_cast<float>(seconds));
    if (const int cap = host_.frameCap(); cap > 0) {
        const double budget = 1.0 / cap, spent = DesktopHost::clock() - now;
        if (spent < budget) idle_ = budget - spent;
    }
    return !host_.closing() && !Application::quitRequested();
}

} // namespace engine::desktop
