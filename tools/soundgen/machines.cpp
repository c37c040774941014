// The helicopter's two loops. Both last two seconds and hold a whole number of every period
// in them (blade passes, tones, wobbles), and their filters run round the loop, so they repeat
// without a seam. The game changes their pitch with rotor and engine speed.

#include "clips.h"
#include "det_math.h"

namespace soundgen {

namespace {
constexpr double kLoopSeconds = 2.0;

Buffer loopOfNoise(uint64_t seed) {
    Buffer noise(samples(kLoopSeconds));
    Rng rng(seed);
    for (double& x : noise) x = rng.uniform();
    return noise;
}
} // namespace

Buffer rotorLoop() {
    constexpr double kBladePass = 21; // four blades at 5.25 turns a second
    constexpr double kTailPass = 105; // the tail rotor, five times faster
    Buffer out(samples(kLoopSeconds));
    Rng rng(1001);

    // One slap per blade pass: the blade meeting the last one's vortex.
    const int slaps = static_cast<int>(kBladePass * kLoopSeconds);
    for (int k = 0; k < slaps; ++k) {
        Buffer slap(samples(0.09));
        Svf band(rng.range(320, 420), 0.8);
        OnePole dull(900), duller(900);
        Phase whomp;
        const double strength = rng.range(0.85, 1.0);
        for (size_t i = 0; i < slap.size(); ++i) {
            const double t = static_cast<double>(i) / kRate;
            band.process(rng.uniform());
            const double x = band.band() * attackDecay(t, 0.003, 0.016) * 1.3 +
                             sine(whomp, 85) * attackDecay(t, 0.004, 0.022) * 0.8;
            slap[i] = strength * duller.lowPass(dull.lowPass(x)) * 2.0;
        }
        mixInto(out, slap, samples(k / kBladePass), 1.0, true);
    }

    // Under the slaps: the rumble of the downwash and the tail rotor's buzz.
    Buffer rumble = loopOfNoise(1002);
    Svf low(140, 0.2);
    overBuffer(rumble, true, [&](double x) {
        low.process(x);
        return low.low();
    });
    mixInto(out, rumble, 0, 0.9, true);

    Phase tail, beat;
    Svf tailTone(1100, 0.2);
    Buffer buzz(out.size());
    for (double& x : buzz) x = pulse(tail, kTailPass, 0.2) * (0.8 + 0.2 * sine(beat, kBladePass));
    overBuffer(buzz, true, [&](double x) {
        tailTone.process(x);
        return tailTone.low();
    });
    mixInto(out, buzz, 0, 0.12, true);

    normalize(out, 0.9);
    return out;
}

Buffer engineLoop() {
    Buffer out(samples(kLoopSeconds));
    // The turbine's whine: a compressor tone and its neighbours, at whole or half hertz.
    struct Tone {
        double hz, gain;
    };
    const Tone tones[] = {{1150, 0.5}, {2300, 0.22}, {3410, 0.12}, {4573.5, 0.06}, {620, 0.15}};
    Phase phases[5];
    Phase wobble, hum;
    for (size_t i = 0; i < out.size(); ++i) {
        const double w = 1.0 + 0.08 * sine(wobble, 1.5);
        double x = 0;
        for (int k = 0; k < 5; ++k) x += sine(phases[k], tones[k].hz) * tones[k].gain;
        out[i] = x * w + sine(hum, 62.5) * 0.15;
    }

    Buffer hiss = loopOfNoise(1101);
    Svf air(4000, 0.6);
    overBuffer(hiss, true, [&](double x) {
        air.process(x);
        return air.band();
    });
    mixInto(out, hiss, 0, 0.08, true);

    Buffer rumble = loopOfNoise(1102);
    Svf low(110, 0.2);
    overBuffer(rumble, true, [&](double x) {
        low.process(x);
        return low.low();
    });
    mixInto(out, rumble, 0, 0.6, true);

    normalize(out, 0.8);
    return out;
}

} // namespace soundgen
