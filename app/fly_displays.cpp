/*
 * Decides on each call whether display pictures are due, draws them once and writes one PNG per
 * panel. A periodic set and the final set can fall on the same call and then share that drawing.
 * Times should rise from call to call, since the counter of the next due picture only goes up.
 */
#include "app/fly_displays.h"

#include "cockpit/framework/display_pictures.h"
#include "cockpit/framework/mfd_renderer_controller.h"
#include "engine/engine.h"

#include <cstdio>

namespace vornhollow::app {

bool FlyDisplays::writeDue(double time, bool final, std::string& error) {
    // Times are sums of 32-bit steps: a tenth of a millisecond short still counts as reached.
    constexpr double Slack = 1e-4;
    const bool periodic = every_ > 0 && time + Slack >= next_ * every_;
    if (!periodic && !final) return true;
    auto* controller = engine::World::current()->findFirst<Rotavex::MFD::MfdRendererController>();
    if (!controller) {
        error = "the scene has no cockpit displays (no MfdRendererController)";
        return false;
    }
    const std::vector<Rotavex::MFD::DisplayPicture> pictures = Rotavex::MFD::drawDisplays(*controller);
    if (pictures.empty()) {
        error = "the cockpit has no display panels to write";
        return false;
    }
    auto writeAll = [&](const std::string& suffix) {
        for (const auto& p : pictures) {
            const std::filesystem::path file = folder_ / (p.name + suffix + ".png");
            if (!p.picture->writePng(file)) {
                error = "cannot write " + file.string();
                return false;
            }
            ++written_;
        }
        return true;
    };
    if (periodic) {
        char suffix[32];
        // The name carries the due time, so it is made before next_ moves on: with a period of 5,
        // a first call at 12.5 writes -0005.0s and leaves next_ at 3.
        std::snprintf(suffix, sizeof suffix, "-%06.1fs", next_ * every_);
        while (time + Slack >= next_ * every_) ++next_; // a step longer than the period writes once
        if (!writeAll(suffix)) return false;
    }
    return !final || writeAll("");
}

} // namespace vornhollow::app
