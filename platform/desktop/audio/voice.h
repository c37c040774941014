#pragma once
// One clip playing: where in the clip it is, how fast it moves through it (the pitch: 2 is an
// octave up and twice as fast, negative plays backwards) and whether it wraps round. It renders
// on the audio thread, so it allocates nothing and takes no lock; the main thread changes the
// pitch and the loop flag through atomics while it plays.

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace engine::desktop {

// Interleaved 16-bit samples in the device's format.
struct ClipData {
    const int16_t* samples = nullptr;
    size_t frames = 0;
    int channels = 1;
};

class Voice {
public:
    // From the start (from the end when the pitch is negative). Call while not rendering.
    void start(const ClipData& clip, float pitch, bool loop);

    // Fills `frames` frames of the clip's channel count, interpolating between samples; after
    // a one-shot's end, silence.
    void render(int16_t* out, size_t frames);

    std::atomic<float> pitch{1.0f};
    std::atomic<bool> loop{false};
    // The share of each side of a stereo clip that plays: 1 and 1 as it is; a pan to the right
    // lowers the left.
    std::atomic<float> left{1.0f}, right{1.0f};
    void setPan(float pan);
    bool finished() const { return finished_.load(std::memory_order_acquire); }

private:
    ClipData clip_;
    double position_ = 0; // in frames
    std::atomic<bool> finished_{true};
};

} // namespace engine::desktop
