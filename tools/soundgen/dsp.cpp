/*
 * Makes and shapes the sound of the clips one sample at a time. Oscillators advance a Phase owned
 * by the caller, and filters and delay lines carry their own state, so each must be stepped
 * exactly once per sample, in order. The echo and reverb build their lines afresh on each call and
 * rewrite the buffer in place through overBuffer. Sines and exponentials come from det, which
 * keeps the output repeatable.
 */
#include "dsp.h"

#include "det_math.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

namespace {
// The step correction that takes the alias out of a hard edge at phase 0.
double polyBlep(double t, double dt) {
    // Just after the edge the correction climbs from -1 to 0 within one sample's step; just before
    // it, it climbs from 0 to 1. Subtracted from a saw that jumps from 1 to -1, it makes both
    // sides meet at 0.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}
} // namespace

double sine(Phase& phase, double hz) {
    return det::sinTurns(phase.step(hz));
}

double saw(Phase& phase, double hz) {
    const double dt = hz / kRate;
    const double t = phase.step(hz);
    return 2.0 * t - 1.0 - polyBlep(t, dt);
}

double pulse(Phase& phase, double hz, double width) {
    const double dt = hz / kRate;
    const double t = phase.step(hz);
    // The phase measured from the falling edge: it is 0 when t equals width, so the same
    // correction serves both edges.
    double shifted = t + 1.0 - width;
    shifted -= std::floor(shifted);
    const double naive = t < width ? 1.0 : -1.0;
    // The last term removes the mean. At width 0.2 the plain wave averages -0.6, so the levels
    // become 1.6 and -0.4, which balance over a period.
    return naive + polyBlep(t, dt) - polyBlep(shifted, dt) - (2.0 * width - 1.0);
}

void OnePole::setCutoff(double cutoffHz) {
    const double w = det::kTwoPi * cutoffHz / kRate;
    // This form keeps the coefficient between 0 and 1 for any positive cutoff, so the filter can't
    // overshoot.
    a_ = w / (1.0 + w);
}

void Svf::set(double cutoffHz, double resonance) {
    // The upper clamp holds the angle at 0.245 turns, short of the quarter turn where the cosine
    // below reaches zero.
    const double turns = std::clamp(cutoffHz / kRate, 0.0001, 0.49) * 0.5;
    const double g = det::sinTurns(turns) / det::cosTurns(turns); // tan(π fc / fs)
    // Damping runs from 2 down to 0.04, so even full resonance still dies away.
    k_ = 2.0 - 1.96 * std::clamp(resonance, 0.0, 1.0);
    a1_ = 1.0 / (1.0 + g * (g + k_));
    a2_ = g * a1_;
    a3_ = g * a2_;
}

void Svf::process(double x) {
    const double v3 = x - s2_;
    const double v1 = a1_ * s1_ + a2_ * v3;
    const double v2 = s2_ + a2_ * s1_ + a3_ * v3;
    // Both states change only after v1 and v2 are worked out from the old ones.
    s1_ = 2.0 * v1 - s1_;
    s2_ = 2.0 * v2 - s2_;
    low_ = v2;
    band_ = v1;
    high_ = x - k_ * v1 - v2;
}

double attackDecay(double t, double attack, double decay) {
    // Callers may pass t minus a start time; the sound stays silent until then. A zero attack
    // skips the division and starts at 1.
    if (t < 0) return 0;
    if (t < attack) return t / attack;
    return det::exp(-(t - attack) / decay);
}

void mixInto(Buffer& target, const Buffer& source, size_t offset, double gain, bool wrap) {
    if (target.empty()) return;
    for (size_t i = 0; i < source.size(); ++i) {
        size_t at = offset + i;
        if (at >= target.size()) {
            if (!wrap) break;
            // With a target of 10 samples, offset 8 and a source of 5, the writes go to 8, 9, 0,
            // 1, 2.
            at %= target.size();
        }
        target[at] += source[i] * gain;
    }
}

double noteHz(double midi) {
    return 440.0 * det::exp2((midi - 69.0) / 12.0);
}

namespace {
class Delay {
public:
    // At least one sample long, so the modulo in write() never divides by zero. Reading before
    // writing yields the value from `length` steps ago.
    explicit Delay(size_t length) : line_(std::max<size_t>(length, 1), 0.0) {}
    double read() const { return line_[at_]; }
    void write(double x) {
        line_[at_] = x;
        at_ = (at_ + 1) % line_.size();
    }

private:
    std::vector<double> line_;
    size_t at_ = 0;
};

class Comb {
public:
    Comb(size_t length, double feedback, double damp) : delay_(length), feedback_(feedback), damp_(damp) {}
    double process(double x) {
        const double out = delay_.read();
        // The low pass sits inside the loop, so each trip round loses more treble than bass.
        filtered_ = out * (1.0 - damp_) + filtered_ * damp_;
        delay_.write(x + filtered_ * feedback_);
        return out;
    }

private:
    Delay delay_;
    double feedback_, damp_, filtered_ = 0;
};

class AllPass {
public:
    explicit AllPass(size_t length) : delay_(length) {}
    double process(double x) {
        const double delayed = delay_.read();
        const double out = delayed - x;
        delay_.write(x + delayed * 0.5);
        return out;
    }

private:
    Delay delay_;
};
} // namespace

void echo(Buffer& buffer, double delay, double feedback, double mix, double dampHz, bool wrap) {
    Delay line(samples(delay));
    OnePole damp(dampHz);
    overBuffer(buffer, wrap, [&](double x) {
        const double repeat = line.read();
        line.write(x + damp.lowPass(repeat) * feedback);
        // The first repeat is heard unfiltered at `mix`; damping and feedback apply only to what
        // goes back into the line.
        return x + repeat * mix;
    });
}

void reverb(Buffer& buffer, double size, double mix, bool wrap) {
    const size_t combLengths[] = {558, 594, 638, 678};
    std::vector<Comb> combs;
    // Unequal lengths keep the repeats from piling up together. Size 0.6 gives 334, 356, 382 and
    // 406 samples with feedback 0.84; above size 1 the combs lengthen but feedback stays at 0.88.
    for (size_t length : combLengths)
        combs.emplace_back(static_cast<size_t>(length * size), 0.78 + 0.1 * std::min(size, 1.0), 0.45);
    AllPass first(278), second(220);
    overBuffer(buffer, wrap, [&](double x) {
        double wet = 0;
        for (Comb& comb : combs) wet += comb.process(x * 0.25);
        wet = second.process(first.process(wet));
        return x + wet * mix;
    });
}

void saturate(Buffer& buffer, double drive) {
    for (double& x : buffer) {
        const double d = x * drive;
        x = d / (1.0 + std::fabs(d));
    }
}

void normalize(Buffer& buffer, double peak) {
    double loudest = 0;
    for (double x : buffer) loudest = std::max(loudest, std::fabs(x));
    // A silent or empty buffer is left alone, which avoids dividing by zero.
    if (loudest <= 0) return;
    const double gain = peak / loudest;
    for (double& x : buffer) x *= gain;
}

void fadeEnds(Buffer& buffer, double fadeIn, double fadeOut) {
    // Fades are cut to the buffer's length, and a zero fade runs no loop, so nothing is divided by
    // zero.
    const size_t in = std::min(samples(fadeIn), buffer.size());
    const size_t out = std::min(samples(fadeOut), buffer.size());
    for (size_t i = 0; i < in; ++i) buffer[i] *= static_cast<double>(i) / in;
    for (size_t i = 0; i < out; ++i) buffer[buffer.size() - 1 - i] *= static_cast<double>(i) / out;
}

} // namespace soundgen
