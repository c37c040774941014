// Footsteps, the menus' click, pick-ups and the result jingles.

#include "clips.h"
#include "det_math.h"

namespace soundgen {

namespace {
// A step on hard ground: the heel's thump, then the sole's scuff with a little grit.
Buffer step(uint64_t seed, double pitch, double scuffAt) {
    Buffer out(samples(0.24));
    Rng rng(seed);
    Svf heel(320 * pitch, 0.2);
    Svf scuff(1900 * pitch, 0.35);
    Phase low;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // One noise value feeds both filters, so heel and scuff share a source and differ by band
        // and timing.
        const double noise = rng.uniform();
        heel.process(noise);
        scuff.process(noise);
        double x = heel.low() * attackDecay(t, 0.002, 0.022) * 1.4;
        x += sine(low, 75 * pitch) * attackDecay(t, 0.003, 0.03) * 0.5;
        x += scuff.band() * attackDecay(t - scuffAt, 0.008, 0.03) * 0.45;
        // The random draw comes last, so it is made only inside the window, and a hit draws once
        // more. Moving scuffAt or reordering the test therefore changes the noise that follows.
        // The window's 1323 samples at 0.004 give about five grains.
        if (t > scuffAt && t < scuffAt + 0.06 && rng.unit() < 0.004) x += rng.uniform() * 0.3; // grit
        out[i] = x;
    }
    normalize(out, 0.7);
    fadeEnds(out, 0.001, 0.04);
    return out;
}

// A bell: phase modulation whose index dies faster than the tone.
void addBell(Buffer& out, double at, double hz, double decay, double gain) {
    Phase carrier, modulator;
    const size_t start = samples(at);
    for (size_t i = start; i < out.size(); ++i) {
        const double t = static_cast<double>(i - start) / kRate;
        // The index fades with a time constant of 0.3 of the decay, so the strike is bright and
        // the ring nearly pure. Dividing by 2π below turns radians into turns: 2.5 becomes about
        // 0.4.
        const double index = 2.5 * det::exp(-t / (decay * 0.3));
        const double m = sine(modulator, hz * 1.4) * index / det::kTwoPi;
        const double c = carrier.step(hz);
        out[i] += gain * det::sinTurns(c + m) * attackDecay(t, 0.001, decay);
    }
}

// A brass-like note: two detuned saws through a low pass that opens with the attack.
void addBrass(Buffer& out, double at, double length, double midi, double gain) {
    Phase a, b;
    Svf filter(400, 0.3);
    const double hz = noteHz(midi);
    const size_t start = samples(at);
    const size_t end = start + samples(length);
    for (size_t i = start; i < out.size(); ++i) {
        const double t = static_cast<double>(i - start) / kRate;
        // After `end` the note dies away with a time constant of 0.12 s rather than stopping, so
        // it rings past its length and overlaps what follows.
        const double held = i < end ? 1.0 : det::exp(-static_cast<double>(i - end) / kRate / 0.12);
        const double env = (t < 0.03 ? t / 0.03 : 1.0) * held;
        // Set for each sample, so the 400 given at construction is never heard. The cutoff peaks
        // near 2800 Hz at 0.03 s, then sinks towards 500.
        filter.set(500 + 2500 * env * det::exp(-t / 0.4), 0.3);
        // The 0.4% detuning makes a slow beat, about once a second at note 60.
        filter.process(saw(a, hz) + saw(b, hz * 1.004));
        out[i] += gain * env * filter.low();
    }
}
} // namespace

Buffer footstep1() {
    // The variants differ in seed, pitch and scuff delay. Pitch scales the thump and both filter
    // cutoffs but not the length; at 0.92 the thump falls from 75 to 69 Hz.
    return step(811, 1.0, 0.055);
}
Buffer footstep2() {
    return step(822, 0.92, 0.065);
}
Buffer footstep3() {
    return step(833, 1.07, 0.05);
}
Buffer footstep4() {
    return step(844, 0.97, 0.07);
}

Buffer buttonClick() {
    Buffer out(samples(0.07));
    Rng rng(901);
    OnePole air(3000);
    Phase a, b;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        out[i] = sine(a, 1900) * attackDecay(t, 0.0005, 0.007) +
                 sine(b, 2850) * attackDecay(t, 0.0005, 0.004) * 0.5 +
                 air.highPass(rng.uniform()) * attackDecay(t, 0.0002, 0.0015) * 0.4;
    }
    normalize(out, 0.6);
    // No fade in is needed, since each envelope is already 0 at the first sample.
    fadeEnds(out, 0, 0.01);
    return out;
}

Buffer pickup() {
    Buffer out(samples(0.6));
    addBell(out, 0.0, noteHz(88), 0.22, 0.6); // E6
    addBell(out, 0.08, noteHz(95), 0.3, 0.6); // B6
    // The reverb comes before the level is set, so its tail counts towards the peak; the fade
    // comes last and brings the cut end to zero.
    reverb(out, 0.6, 0.15, false);
    normalize(out, 0.7);
    fadeEnds(out, 0, 0.05);
    return out;
}

Buffer purchase() {
    Buffer out(samples(0.7));
    addBell(out, 0.0, noteHz(83), 0.18, 0.6);  // B5
    addBell(out, 0.07, noteHz(88), 0.35, 0.7); // E6
    reverb(out, 0.6, 0.15, false);
    normalize(out, 0.7);
    fadeEnds(out, 0, 0.05);
    return out;
}

Buffer levelComplete() {
    Buffer out(samples(2.2));
    const double arpeggio[] = {60, 64, 67};
    for (int i = 0; i < 3; ++i) addBrass(out, 0.14 * i, 0.12, arpeggio[i], 0.3);
    // The chord starts where a fourth arpeggio note would, at 3 × 0.14 s, and is held until 1.52
    // s. The rest of the 2.2 s is left for the release and reverb.
    for (double midi : {60.0, 64.0, 67.0, 72.0}) addBrass(out, 0.42, 1.1, midi, 0.22);
    reverb(out, 1.0, 0.3, false);
    saturate(out, 1.2);
    normalize(out, 0.8);
    fadeEnds(out, 0, 0.3);
    return out;
}

Buffer levelFailed() {
    Buffer out(samples(2.4));
    const double fall[] = {67, 63, 60};
    for (int i = 0; i < 3; ++i) addBrass(out, 0.3 * i, 0.26, fall[i], 0.3);
    for (double midi : {48.0, 51.0, 55.0}) addBrass(out, 0.9, 1.0, midi, 0.25);
    reverb(out, 1.0, 0.3, false);
    // Saturation depends on the level it is fed, so changing the note gains above changes the tone
    // as well; normalize then sets the final peak.
    saturate(out, 1.2);
    normalize(out, 0.8);
    fadeEnds(out, 0, 0.4);
    return out;
}

} // namespace soundgen
