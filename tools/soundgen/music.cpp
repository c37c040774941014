// The menu theme: eight bars in D minor at 128 beats a minute (exactly 15 seconds), drums,
// a driving bass, a pad and a lead over the second half. Notes and effects wrap round the
// loop, so the tail of the last bar rings into the first.

#include "clips.h"
#include "det_math.h"

namespace soundgen {

namespace {
// A beat is 60 / 128 = 0.46875 s, which makes an eighth 0.234375 s and a bar 1.875 s.
constexpr double kBeat = 60.0 / 128.0;
constexpr double kEighth = kBeat / 2;
constexpr double kBar = kBeat * 4;
// Also the size of kChords: raising it without adding chords leaves zeroed entries, which
// menuTheme would still play as note 0.
constexpr int kBars = 8;

// Seconds from the start of the loop. Bars count from 0 and eighths may be fractional: bar 3,
// eighth 6.5 is 5.625 + 1.5234375 = 7.1484375 s.
double eighthAt(int bar, double eighth) {
    return bar * kBar + eighth * kEighth;
}

Buffer kick() {
    Buffer out(samples(0.35));
    Phase phase;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // The pitch drops from 155 Hz towards 45 Hz and has reached about 85.5 Hz after 0.03 s.
        const double hz = 45 + 110 * det::exp(-t / 0.03);
        out[i] = sine(phase, hz) * attackDecay(t, 0.001, 0.12) +
                 det::sinTurns(1800 * t) * attackDecay(t, 0.0005, 0.002) * 0.3;
    }
    return out;
}

Buffer snare(uint64_t seed) {
    Buffer out(samples(0.25));
    Rng rng(seed);
    Svf body(1800, 0.2);
    Phase tone;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        body.process(rng.uniform());
        out[i] = (body.band() + body.high() * 0.4) * attackDecay(t, 0.001, 0.07) +
                 sine(tone, 190) * attackDecay(t, 0.001, 0.04) * 0.6;
    }
    return out;
}

Buffer hat(uint64_t seed, double decay) {
    // The buffer scales with the decay: 0.018 gives 0.09 s and 0.09 gives 0.45 s.
    Buffer out(samples(decay * 5));
    Rng rng(seed);
    OnePole air(6500);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        out[i] = air.highPass(air.highPass(rng.uniform())) * attackDecay(t, 0.0005, decay);
    }
    return out;
}

Buffer bassNote(double midi, double length) {
    // The extra 0.05 s is five time constants of the release below, which has faded to under 1% by
    // then.
    Buffer out(samples(length + 0.05));
    Phase phase;
    Svf filter(300, 0.5);
    const double hz = noteHz(midi);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double env = attackDecay(t, 0.004, 0.25) * (t < length ? 1.0 : det::exp(-(t - length) / 0.01));
        // The cutoff falls from 1320 Hz towards 220 Hz on every note, and is set before process so
        // that it shapes this sample.
        filter.set(220 + 1100 * det::exp(-t / 0.06), 0.5);
        filter.process(pulse(phase, hz, 0.3));
        out[i] = filter.low() * env;
    }
    return out;
}

Buffer padNote(double midi, double length) {
    Buffer out(samples(length + 0.6));
    Phase a, b, c;
    Svf filter(1100, 0.15);
    const double hz = noteHz(midi);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double rise = t < 0.35 ? t / 0.35 : 1.0;
        const double env = rise * (t < length ? 1.0 : det::exp(-(t - length) / 0.2));
        // The detuned saws drift against the first and thicken the note: at 440 Hz they run at
        // 442.2 and 438.24 Hz.
        filter.process(saw(a, hz) + saw(b, hz * 1.005) + saw(c, hz * 0.996));
        out[i] = filter.low() * env / 3.0;
    }
    return out;
}

Buffer leadNote(double midi, double length) {
    Buffer out(samples(length + 0.15));
    Phase tone, vibrato;
    Svf filter(2400, 0.25);
    const double hz = noteHz(midi);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double depth = t > 0.15 ? 0.006 : 0.0; // vibrato once the note has settled
        const double env = (t < 0.01 ? t / 0.01 : 1.0) * (t < length ? 1.0 : det::exp(-(t - length) / 0.05));
        // The pitch swings at most 0.6% either way, about a tenth of a semitone.
        filter.process(pulse(tone, hz * (1.0 + depth * sine(vibrato, 5.5)), 0.4));
        out[i] = filter.low() * env;
    }
    return out;
}

struct Chord {
    double bass;     // the bass's root
    double notes[3]; // the pad's voicing
};

// Dm | Bb | F | C | Dm | Bb | Gm | A
constexpr Chord kChords[kBars] = {{38, {62, 65, 69}}, {34, {62, 65, 70}}, {41, {60, 65, 69}},
                                  {36, {60, 64, 67}}, {38, {62, 65, 69}}, {34, {62, 65, 70}},
                                  {43, {62, 67, 70}}, {45, {61, 64, 69}}};

// Start and length are both in eighths: {4, 4, 3, 77} starts halfway through the fifth bar and
// lasts three eighths.
struct LeadNote {
    int bar;
    double eighth, eighths, midi;
};

// The lengths in each bar add up to 8, so every note starts where the one before it ends.
constexpr LeadNote kLead[] = {
    {4, 0, 2, 69}, {4, 2, 2, 74}, {4, 4, 3, 77}, {4, 7, 1, 76}, {5, 0, 3, 74},
    {5, 3, 1, 77}, {5, 4, 2, 74}, {5, 6, 2, 70}, {6, 0, 2, 67}, {6, 2, 2, 70},
    {6, 4, 2, 74}, {6, 6, 2, 79}, {7, 0, 4, 76}, {7, 4, 2, 73}, {7, 6, 2, 69},
};
} // namespace

// Builds four tracks of exactly the loop's length, then mixes them. The noise seeds are fixed so
// that every run gives the same samples, which the check command relies on.
Buffer menuTheme() {
    const size_t length = samples(kBars * kBar);
    Buffer drums(length), bass(length), pads(length), lead(length);
    const Buffer kickSound = kick();
    const Buffer snareSound = snare(1201);
    const Buffer closedHat = hat(1202, 0.018);
    const Buffer openHat = hat(1203, 0.09);

    for (int bar = 0; bar < kBars; ++bar) {
        // The fourth and eighth bars end in a run of quieter snares, which replaces the open hat
        // and moves the later kicks.
        const bool fill = bar == 3 || bar == 7;
        const double kicks[] = {0, 3, 4};
        const double fillKicks[] = {0, 4, 5};
        for (double e : fill ? fillKicks : kicks)
            mixInto(drums, kickSound, samples(eighthAt(bar, e)), 1.0, true);
        for (double e : {2.0, 6.0}) mixInto(drums, snareSound, samples(eighthAt(bar, e)), 0.8, true);
        if (fill)
            for (double e : {6.5, 7.0, 7.5}) mixInto(drums, snareSound, samples(eighthAt(bar, e)), 0.5, true);
        for (int e = 0; e < 8; ++e) {
            // The open hat lasts 0.45 s, longer than an eighth, so it rings over the bar line.
            const bool open = e == 7 && !fill;
            mixInto(drums, open ? openHat : closedHat, samples(eighthAt(bar, e)), e % 2 ? 0.18 : 0.28, true);
        }

        const Chord& chord = kChords[bar];
        // Semitones above the root: the bass jumps an octave on eighths 2 and 6, together with the
        // snare.
        const double octave[] = {0, 0, 12, 0, 0, 0, 12, 0};
        for (int e = 0; e < 8; ++e)
            mixInto(bass, bassNote(chord.bass + octave[e], kEighth * 0.8), samples(eighthAt(bar, e)), 1.0,
                    true);
        for (double midi : chord.notes)
            mixInto(pads, padNote(midi, kBar), samples(eighthAt(bar, 0)), 1.0, true);
    }
    for (const LeadNote& n : kLead)
        mixInto(lead, leadNote(n.midi, n.eighths * kEighth * 0.9), samples(eighthAt(n.bar, n.eighth)), 1.0,
                true);

    // The delay is three quarters of a beat, about 0.352 s. It comes before the lead is copied
    // into space, so the repeats get reverb too.
    echo(lead, kBeat * 0.75, 0.35, 0.3, 2500, true);
    Buffer space(length);
    mixInto(space, pads, 0, 0.5, false);
    mixInto(space, lead, 0, 0.4, false);
    reverb(space, 1.0, 0.5, true);

    // Drums and bass skip the reverb and stay dry.
    Buffer out(length);
    mixInto(out, drums, 0, 0.9, false);
    mixInto(out, bass, 0, 0.45, false);
    mixInto(out, space, 0, 1.0, false);
    saturate(out, 1.3);
    // Comes after saturate, which changes the level. No fade follows, as it would leave a dip at
    // the loop's seam.
    normalize(out, 0.85);
    return out;
}

} // namespace soundgen
