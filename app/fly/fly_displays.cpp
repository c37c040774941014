/*
 * Writes the cockpit displays as PNG files while the caller steps the flight. check tells before
 * the flight whether the panels can be written, and writeDue, called after each step, compares the
 * time with the next due multiple of the interval, draws the displays and saves them. The counter
 * of the next due picture only goes up, so the times passed in must not go back.
 */
#include "app/fly/fly_displays.h"

#include "cockpit/framework/display_pictures.h"
#include "cockpit/framework/mfd_renderer_controller.h"
#include "engine/core/files.h"
#include "engine/engine.h"
#include "ui/layout/canvas.h"

#include <cmath>
#include <cstdio>
#include <set>

namespace vornhollow::app {

namespace {
Rotavex::MFD::MfdRendererController* displayController(std::string& error) {
    auto* controller = engine::World::current()->findFirst<Rotavex::MFD::MfdRendererController>();
    if (!controller) error = "the scene has no cockpit displays (no MfdRendererController)";
    return controller;
}
} // namespace

FlyDisplays::FlyDisplays(std::filesystem::path folder, double every)
    : folder_(std::move(folder)), every_(every) {
    // The fewest decimals that show every multiple of the interval: 10 s and 2.5 s keep one.
    while (decimals_ < 3) {
        // Tried from one decimal up to three. For 0.25, 2.5 is not whole but 25 is, so two
        // decimals are used; with an interval of 0 it stays at one.
        const double scaled = every_ * std::pow(10.0, decimals_);
        if (std::abs(scaled - std::round(scaled)) < 1e-6 * std::max(1.0, scaled)) break;
        ++decimals_;
    }
}

std::string FlyDisplays::check() const {
    std::string error;
    auto* controller = displayController(error);
    if (!controller) return error;
    const std::vector<engine::Canvas*> panels = Rotavex::MFD::displayPanels(*controller);
    if (panels.empty()) return "the cockpit has no display panels to write";
    std::set<std::string> names;
    for (const engine::Canvas* panel : panels) {
        const std::string& name = panel->gameObject()->name();
        // A slash is refused on its own, as "a/b" may well lie inside the folder and still ask for
        // a subfolder.
        if (!engine::pathInsideFolder(name + ".png") || name.find('/') != std::string::npos)
            return "the display panel \"" + name +
                   "\" cannot name a picture: a panel's name must be a plain file name";
        if (!names.insert(name).second) return "two display panels are named \"" + name + "\"";
    }
    return {};
}

bool FlyDisplays::writeDue(double time, bool final, std::string& error) {
    // Times are sums of 32-bit steps: a tenth of a millisecond short still counts as reached.
    constexpr double Slack = 1e-4;
    const bool periodic = every_ > 0 && time + Slack >= next_ * every_;
    if (!periodic && !final) return true;
    auto* controller = displayController(error);
    if (!controller) return false;
    if (error = check(); !error.empty()) return false;
    // Drawn once, even when a periodic and the final picture fall on the same call and are both
    // written from it.
    const std::vector<Rotavex::MFD::DisplayPicture> pictures = Rotavex::MFD::drawDisplays(*controller);
    auto writeAll = [&](const std::string& suffix) {
        for (const auto& p : pictures) {
            const std::filesystem::path file = folder_ / (p.name + suffix + ".png");
            if (const std::string problem = engine::outputFileProblem(file); !problem.empty()) {
                error = "cannot write " + file.string() + ": " + problem;
                return false;
            }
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
        // The width counts four digits, the point and the decimals: 12.5 with one decimal becomes
        // "-0012.5s". Up to 9999 s the zeros make the files sort by time.
        std::snprintf(suffix, sizeof suffix, "-%0*.*fs", 5 + decimals_, decimals_, next_ * every_);
        while (time + Slack >= next_ * every_) ++next_; // a step longer than the period writes once
        if (!writeAll(suffix)) return false;
    }
    return !final || writeAll("");
}

} // namespace vornhollow::app
