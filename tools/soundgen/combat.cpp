// What the fight says back: hit and kill markers, a round striking or passing close, the enemies'
// shouts over the radio and the heartbeat of a player near death.

#include "clips.h"
#include "det_math.h"

#include <vector>

namespace soundgen {

namespace {
// A bright tone that dies in milliseconds, with a second partial for a metallic ring.
void addTick(Buffer& out, double at, double hz, double decay, double gain) {
    const size_t start = samples(at);
    for (size_t i = start; i < out.size(); ++i) {
        const double t = static_cast<double>(i - start) / kRate;
        const double env = attackDecay(t, 0.0005, decay);
        out[i] += gain * env * (det::sinTurns(hz * t) * 0.7 + det::sinTurns(hz * 2.76 * t) * 0.3);
    }
}

// A low thud: a sine falling in pitch under a puff of low noise.
void addThud(Buffer& out, Rng& rng, double at, double fromHz, double toHz, double decay, double gain) {
    Phase phase;
    Svf puff(300, 0.2);
    const size_t start = samples(at);
    for (size_t i = start; i < out.size(); ++i) {
        const double t = static_cast<double>(i - start) / kRate;
        const double hz = toHz + (fromHz - toHz) * det::exp(-t / 0.02);
        puff.process(rng.uniform());
        out[i] += gain * (sine(phase, hz) * attackDecay(t, 0.001, decay) +
                          puff.low() * attackDecay(t, 0.001, decay * 0.5) * 0.8);
    }
}

// One sound of a shout: a glottal buzz at `pitchHz` through three formants, or noise (a
// consonant) when `voiced` is false. Formants glide from `from` to `to` over its length.
struct Sound {
    double length;
    bool voiced;
    double from[3], to[3];
    double gain = 1;
};

Buffer shout(uint64_t seed, double pitchHz, const std::vector<Sound>& sounds) {
    double total = 0.05;
    for (const Sound& s : sounds) total += s.length;
    Buffer out(samples(total + 0.15));
    Rng rng(seed);
    Phase glottis;
    Svf f1(500, 0.85), f2(1500, 0.85), f3(2500, 0.8);
    size_t at = samples(0.02);
    for (const Sound& s : sounds) {
        const size_t count = samples(s.length);
        for (size_t i = 0; i < count && at + i < out.size(); ++i) {
            const double u = static_cast<double>(i) / count;
            f1.set(s.from[0] + (s.to[0] - s.from[0]) * u, 0.85);
            f2.set(s.from[1] + (s.to[1] - s.from[1]) * u, 0.85);
            f3.set(s.from[2] + (s.to[2] - s.from[2]) * u, 0.8);
            // A shout rises and falls in pitch through each word, with a little roughness.
            const double hz = pitchHz * (1.0 + 0.12 * det::sinTurns(0.5 * u)) * (1.0 + 0.01 * rng.uniform());
            const double source = s.voiced ? saw(glottis, hz) : rng.uniform() * 0.6;
            f1.process(source);
            f2.process(source);
            f3.process(source);
            const double env = det::sinTurns(0.5 * u); // soft edges between sounds
            out[at + i] += s.gain * env * (f1.band() + f2.band() * 0.7 + f3.band() * 0.35);
        }
        at += count;
    }
    // Over a field radio: band-limited, a little driven, a squelch at the end.
    Svf band(1300, 0.25);
    overBuffer(out, false, [&](double x) {
        band.process(x);
        return band.band();
    });
    saturate(out, 2.5);
    const size_t squelch = std::min(at, out.size());
    for (size_t i = squelch; i < out.size() && i < squelch + samples(0.06); ++i)
        out[i] += rng.uniform() * 0.08 * (1.0 - static_cast<double>(i - squelch) / samples(0.06));
    normalize(out, 0.75);
    fadeEnds(out, 0.004, 0.04);
    return out;
}

// Vowels and consonants as formant triples (Hz).
constexpr double A[3] = {750, 1250, 2500}, O[3] = {500, 900, 2400}, I[3] = {320, 2200, 2900},
                 E[3] = {480, 1800, 2600}, N[3] = {260, 1500, 2500}, OW[3] = {450, 800, 2300};
constexpr double Plosive[3] = {1800, 3000, 4000}, Fricative[3] = {2500, 4000, 5000};

Sound voiced(double length, const double (&from)[3], const double (&to)[3]) {
    return {length, true, {from[0], from[1], from[2]}, {to[0], to[1], to[2]}};
}
Sound unvoiced(double length, const double (&at)[3], double gain) {
    return {length, false, {at[0], at[1], at[2]}, {at[0], at[1], at[2]}, gain};
}
} // namespace

Buffer hitMarker() {
    Buffer out(samples(0.09));
    addTick(out, 0.0, 2600, 0.012, 0.8);
    normalize(out, 0.6);
    fadeEnds(out, 0, 0.02);
    return out;
}

Buffer hitHead() {
    Buffer out(samples(0.16));
    addTick(out, 0.0, 3300, 0.014, 0.8);
    addTick(out, 0.045, 4100, 0.02, 0.7);
    normalize(out, 0.65);
    fadeEnds(out, 0, 0.03);
    return out;
}

Buffer killConfirm() {
    Buffer out(samples(0.4));
    Rng rng(1101);
    addThud(out, rng, 0.0, 180, 70, 0.06, 0.8);
    addTick(out, 0.02, 1760, 0.05, 0.35);
    addTick(out, 0.09, 2640, 0.08, 0.3);
    normalize(out, 0.7);
    fadeEnds(out, 0, 0.06);
    return out;
}

Buffer ricochet() {
    Buffer out(samples(0.55));
    Rng rng(1202);
    Phase whine;
    Svf grit(3000, 0.6);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double hz = 1100 + 2600 * det::exp(-t / 0.12);
        grit.set(hz * 1.3, 0.6);
        grit.process(rng.uniform());
        out[i] = (sine(whine, hz) * 0.6 + grit.band() * 0.4) * attackDecay(t, 0.002, 0.14);
    }
    addTick(out, 0.0, 3800, 0.006, 0.5); // the strike
    reverb(out, 0.5, 0.15, false);
    normalize(out, 0.6);
    fadeEnds(out, 0, 0.08);
    return out;
}

Buffer bulletWhiz() {
    Buffer out(samples(0.3));
    Rng rng(1303);
    Svf air(2000, 0.5);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // Passing by: rising to the moment it is closest, the pitch falling through it.
        const double closest = 0.08;
        air.set(2600 - 1400 * (t - closest) / 0.3, 0.5);
        air.process(rng.uniform());
        const double env = t < closest ? t / closest : det::exp(-(t - closest) / 0.05);
        out[i] = air.band() * env;
    }
    normalize(out, 0.55);
    fadeEnds(out, 0.002, 0.04);
    return out;
}

Buffer impactDirt() {
    Buffer out(samples(0.25));
    Rng rng(1404);
    addThud(out, rng, 0.0, 140, 60, 0.035, 0.9);
    Svf sand(2500, 0.2);
    for (size_t i = samples(0.01); i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate - 0.01;
        sand.process(rng.uniform());
        out[i] += sand.band() * attackDecay(t, 0.005, 0.05) * 0.3; // the dirt falling back
    }
    normalize(out, 0.5);
    fadeEnds(out, 0, 0.05);
    return out;
}

Buffer heartbeat() {
    // Lub-dub at 70 beats a minute: one beat, played looping.
    Buffer out(samples(60.0 / 70));
    Rng rng(1505);
    addThud(out, rng, 0.0, 70, 45, 0.07, 1.0);
    addThud(out, rng, 0.24, 60, 40, 0.06, 0.7);
    normalize(out, 0.8);
    fadeEnds(out, 0.002, 0.2);
    return out;
}

Buffer calloutContact() {
    // "Contact!"
    return shout(1601, 150,
                 {unvoiced(0.035, Plosive, 0.8), voiced(0.11, O, O), voiced(0.05, O, N),
                  unvoiced(0.03, Plosive, 0.6), voiced(0.13, A, A), unvoiced(0.04, Plosive, 0.7),
                  unvoiced(0.03, Plosive, 0.5)});
}

Buffer calloutFlanking() {
    // "Flanking!"
    return shout(1602, 140,
                 {unvoiced(0.06, Fricative, 0.5), voiced(0.04, N, A), voiced(0.12, A, A), voiced(0.05, A, N),
                  unvoiced(0.03, Plosive, 0.6), voiced(0.09, I, I), voiced(0.07, I, N)});
}

Buffer calloutReloading() {
    // "Reloading!"
    return shout(1603, 135,
                 {voiced(0.05, OW, I), voiced(0.08, I, E), voiced(0.04, N, O), voiced(0.12, O, OW),
                  unvoiced(0.025, Plosive, 0.5), voiced(0.08, I, I), voiced(0.06, I, N)});
}

Buffer calloutManDown() {
    // "Man down!"
    return shout(1604, 155,
                 {voiced(0.05, N, A), voiced(0.13, A, A), voiced(0.05, A, N), unvoiced(0.03, Plosive, 0.7),
                  voiced(0.16, A, OW), voiced(0.06, OW, N)});
}

} // namespace soundgen
