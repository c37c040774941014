/*
 * Resamples a clip by stepping a fractional frame position by the pitch for each output frame and
 * blending two neighbouring samples. start() sets clip_ and position_, which are not atomic, so it
 * must not overlap render(); the other shared values are atomics.
 */
#include "desktop/audio/voice.h"

#include <cmath>
#include <cstring>

namespace engine::desktop {

void Voice::start(const ClipData& clip, float startPitch, bool loops) {
    clip_ = clip;
    pitch.store(startPitch);
    loop.store(loops);
    // The frames test keeps the unsigned subtraction from wrapping on an empty clip.
    position_ = startPitch < 0 && clip.frames > 0 ? static_cast<double>(clip.frames - 1) : 0.0;
    finished_.store(clip.frames == 0, std::memory_order_release);
}

void Voice::setPan(float pan) {
    pan = pan < -1 ? -1.0f : (pan > 1 ? 1.0f : pan); // NaN reads as the middle below
    left.store(pan > 0 ? 1 - pan : 1.0f, std::memory_order_relaxed);
    right.store(pan < 0 ? 1 + pan : 1.0f, std::memory_order_relaxed);
}

void Voice::render(int16_t* out, size_t frames) {
    const int channels = clip_.channels;
    // Read once, so a change takes effect from the next call.
    const double step = pitch.load(std::memory_order_relaxed);
    const float gain[2] = {left.load(std::memory_order_relaxed), right.load(std::memory_order_relaxed)};
    const bool wraps = loop.load(std::memory_order_relaxed);
    const auto length = static_cast<double>(clip_.frames);
    size_t f = 0;
    // A stalled voice (pitch about 0) holds still in silence rather than on one sample.
    const bool stalled = std::fabs(step) < 1e-4;
    for (; f < frames && !finished_.load(std::memory_order_relaxed) && !stalled; ++f) {
        const auto at = static_cast<size_t>(position_);
        const double fraction = position_ - static_cast<double>(at);
        // The last frame blends into the first when looping, otherwise with itself.
        const size_t next = at + 1 < clip_.frames ? at + 1 : (wraps ? 0 : at);
        const int16_t* a = clip_.samples + at * channels;
        const int16_t* b = clip_.samples + next * channels;
        for (int c = 0; c < channels; ++c) {
            const float g = channels == 2 ? gain[c] : 1.0f;
            out[f * channels + c] = static_cast<int16_t>(std::lrint((a[c] + (b[c] - a[c]) * fraction) * g));
        }
        position_ += step;
        if (position_ >= length || position_ < 0) {
            if (wraps) {
                // With 100 frames, 100.5 becomes 0.5 and -0.5 becomes 99.5; floor also handles
                // steps longer than the clip.
                position_ -= std::floor(position_ / length) * length;
                if (position_ >= length) position_ = 0; // rounding
            } else
                finished_.store(true, std::memory_order_release);
        }
    }
    // A stall leaves position_ and finished_ alone, so playback can continue from there.
    if (f < frames) std::memset(out + f * channels, 0, (frames - f) * channels * sizeof(int16_t));
}

} // namespace engine::desktop
