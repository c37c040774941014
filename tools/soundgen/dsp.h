#pragma once
// The building blocks of every clip: a seeded noise source, oscillators, filters, envelopes,
// echoes and a small reverb, on mono buffers of doubles at one sample rate.

#include "engine/core/random_generator.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace soundgen {

inline constexpr int kRate = 22050; // samples per second of every clip
using Buffer = std::vector<double>;

inline size_t samples(double seconds) {
    return static_cast<size_t>(seconds * kRate + 0.5);
}

// Doubles from the engine's seeded sequence: the same numbers on every machine for the same seed.
class Rng {
public:
    explicit Rng(uint64_t seed) : bits_(seed) {}
    double unit() { return static_cast<double>(bits_.next() >> 11) * (1.0 / 9007199254740992.0); } // 0..1
    double uniform() { return unit() * 2.0 - 1.0; }                                                // -1..1
    double range(double lo, double hi) { return lo + (hi - lo) * unit(); }

private:
    engine::RandomGenerator bits_;
};

// A phase accumulator in turns; step() returns the phase before advancing.
struct Phase {
    double value = 0;
    double step(double hz) {
        const double now = value;
        value += hz / kRate;
        value -= static_cast<double>(static_cast<long long>(value));
        return now;
    }
};

double sine(Phase& phase, double hz);
double saw(Phase& phase, double hz);                 // band-limited (PolyBLEP)
double pulse(Phase& phase, double hz, double width); // band-limited, width 0..1, no offset

// y += a (x − y): a gentle low pass; the high pass is what it takes away.
class OnePole {
public:
    explicit OnePole(double cutoffHz) { setCutoff(cutoffHz); }
    void setCutoff(double cutoffHz);
    double lowPass(double x) { return y_ += a_ * (x - y_); }
    double highPass(double x) { return x - lowPass(x); }

private:
    double a_ = 1, y_ = 0;
};

// A state-variable filter in its trapezoidal form, stable at any cutoff and resonance: low,
// band and high outputs.
class Svf {
public:
    Svf(double cutoffHz, double resonance) { set(cutoffHz, resonance); }
    // resonance 0..1 (1 rings); the cutoff is kept below half the sample rate.
    void set(double cutoffHz, double resonance);
    void process(double x);
    double low() const { return low_; }
    double band() const { return band_; }
    double high() const { return high_; }

private:
    double k_ = 2, a1_ = 0, a2_ = 0, a3_ = 0;
    double s1_ = 0, s2_ = 0; // the integrators' states
    double low_ = 0, band_ = 0, high_ = 0;
};

// 0 → 1 in `attack` seconds, then e^(−t/decay).
double attackDecay(double t, double attack, double decay);

// Adds `source` × gain into `target` from `offset`; with wrap, what passes the end comes in at
// the start (loops).
void mixInto(Buffer& target, const Buffer& source, size_t offset, double gain, bool wrap);

// Runs `process` (sample in, sample out) over the buffer. With wrap the buffer is a loop: the
// first pass only settles the state, the second writes, so the loop's end feeds its start.
template <class F> void overBuffer(Buffer& buffer, bool wrap, F&& process) {
    if (wrap)
        for (double x : buffer) process(x);
    for (double& x : buffer) x = process(x);
}

// The frequency of a MIDI note number (69 is A at 440 Hz).
double noteHz(double midi);

// Feedback echoes: each repeat `delay` seconds later, `feedback` as loud, low-passed.
void echo(Buffer& buffer, double delay, double feedback, double mix, double dampHz, bool wrap);

// A small Schroeder reverb (four combs, two all-passes). With wrap the buffer is a loop: it
// runs twice and keeps the second pass, so the tail of the end rings into the start.
void reverb(Buffer& buffer, double size, double mix, bool wrap);

// Soft saturation x / (1 + |x|) after a drive gain.
void saturate(Buffer& buffer, double drive);
// Scales so that the loudest sample reaches `peak`.
void normalize(Buffer& buffer, double peak);
// Short linear fades at both ends, so a one-shot starts and ends at rest.
void fadeEnds(Buffer& buffer, double fadeIn, double fadeOut);

} // namespace soundgen
