/*
 * Counts the errors that are new in the log at each follow(), restarts the display time when there
 * is one, and paints the count and the first error while showing() holds.
 */
#include "desktop/host/error_strip.h"

#include "desktop/drawing/screen_painter.h"
#include "engine/core/log.h"

namespace engine::desktop {

void ErrorStrip::follow(float seconds) {
    const auto& lines = Log::lines();
    const size_t written = Log::dropped() + lines.size();
    if (written < seen_) seen_ = 0; // the log was cleared
    bool fresh = false;
    // Dropped lines are gone from the front of the list: with seen_ at 120 and 100 dropped,
    // reading starts at index 20.
    for (size_t i = seen_ > Log::dropped() ? seen_ - Log::dropped() : 0; i < lines.size(); ++i)
        if (lines[i].level == LogLevel::Error) {
            if (errors_++ == 0) first_ = lines[i].text;
            fresh = true;
        }
    seen_ = written;
    // A new error restarts the time; otherwise it grows, and the strip goes at ShowSeconds.
    shown_ = fresh ? 0 : shown_ + seconds;
}

std::string ErrorStrip::message() const {
    return std::to_string(errors_) + (errors_ == 1 ? " error" : " errors") +
           " in the game's files (all in the log), the first: " + first_;
}

void ErrorStrip::draw(RenderTexture& screen) const {
    if (!showing()) return;
    const float u = dp(screen.width(), screen.height()), w = static_cast<float>(screen.width());
    ScreenPainter p(screen);
    // Two lines' room: an error names its object and file, which a phone's width cuts short.
    const Rect strip{0, 0, w, 30 * u};
    p.fill(strip, {0.55f, 0.08f, 0.06f, 0.92f});
    p.text(message(), {8 * u, 2 * u, w - 16 * u, strip.height - 4 * u}, 10 * u, Color::white(), 0.0f, false,
           true);
}

} // namespace engine::desktop
