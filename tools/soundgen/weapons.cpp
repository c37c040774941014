// Gunshots: a supersonic crack, the muzzle blast as noise through a closing low pass, a low
// thump that falls in pitch, the action's click, then echoes off the walls and a room tail.

#include "clips.h"
#include "det_math.h"

#include <utility>

namespace soundgen {

namespace {
struct Gunshot {
    uint64_t seed;
    double length;                 // seconds, tail included
    double crackGain, crackDecay;  // the crack: high-passed noise
    double blastGain, blastDecay;  // the blast: low-passed noise
    double blastFromHz, blastToHz; // its low pass closes from .. to
    double thumpGain, thumpDecay;  // the thump: a falling sine
    double thumpFromHz, thumpToHz;
    double clickAt; // the action's click, seconds (< 0: none)
    double echoDelay, echoFeedback, echoMix;
    double room, roomMix;
};

// A small metallic tick: three inharmonic partials that die in milliseconds.
double metalTick(double t, double pitch) {
    if (t < 0 || t > 0.05) return 0;
    const double env = attackDecay(t, 0.0002, 0.004);
    return env * (det::sinTurns(3150 * pitch * t) * 0.5 + det::sinTurns(4730 * pitch * t) * 0.3 +
                  det::sinTurns(6210 * pitch * t) * 0.2);
}

Buffer shoot(const Gunshot& g) {
    Buffer out(samples(g.length));
    Rng rng(g.seed);
    OnePole crackFilter(2500);
    Svf blast(g.blastFromHz, 0.15);
    Phase thump;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double noise = rng.uniform();
        const double crack = crackFilter.highPass(noise) * attackDecay(t, 0.0002, g.crackDecay);
        blast.set(g.blastToHz + (g.blastFromHz - g.blastToHz) * det::exp(-t / 0.025), 0.15);
        blast.process(noise);
        const double body = blast.low() * attackDecay(t, 0.0012, g.blastDecay);
        const double thumpHz = g.thumpToHz + (g.thumpFromHz - g.thumpToHz) * det::exp(-t / 0.03);
        const double low = sine(thump, thumpHz) * attackDecay(t, 0.0008, g.thumpDecay);
        const double click = g.clickAt >= 0 ? metalTick(t - g.clickAt, 1.0) * 0.25 : 0.0;
        out[i] = crack * g.crackGain + body * g.blastGain + low * g.thumpGain + click;
    }
    echo(out, g.echoDelay, g.echoFeedback, g.echoMix, 1500, false);
    reverb(out, g.room, g.roomMix, false);
    saturate(out, 1.6);
    normalize(out, 0.95);
    fadeEnds(out, 0, 0.08);
    return out;
}

// The mechanism: a click with a little rattle of noise.
void addClack(Buffer& out, Rng& rng, double at, double gain, double pitch) {
    Svf body(900 * pitch, 0.4);
    const size_t start = samples(at);
    for (size_t i = start; i < out.size() && i < start + samples(0.08); ++i) {
        const double t = static_cast<double>(i - start) / kRate;
        body.process(rng.uniform());
        out[i] += gain * (body.band() * attackDecay(t, 0.0005, 0.012) + metalTick(t, pitch));
    }
}

// A slide or a magazine scraping along: band-passed noise rising in pitch.
void addSlide(Buffer& out, Rng& rng, double at, double length, double gain) {
    Svf scrape(1200, 0.3);
    const size_t start = samples(at);
    const size_t count = samples(length);
    for (size_t i = start; i < out.size() && i < start + count; ++i) {
        const double u = static_cast<double>(i - start) / count;
        scrape.set(1200 + 1800 * u, 0.3);
        scrape.process(rng.uniform());
        out[i] += gain * scrape.band() * det::sinTurns(0.5 * u);
    }
}
// A handling sound's room and level: a short reverb, to `peak`, faded out over `fade` seconds.
Buffer finishHandling(Buffer out, double room, double mix, double peak, double fade = 0.05) {
    reverb(out, room, mix, false);
    normalize(out, peak);
    fadeEnds(out, 0, fade);
    return out;
}
} // namespace

Buffer gunshotPistol() {
    return shoot(
        {101, 0.7, 0.6, 0.004, 1.0, 0.045, 5000, 350, 0.8, 0.06, 160, 55, 0.05, 0.09, 0.3, 0.25, 0.6, 0.12});
}

Buffer gunshotRifle() {
    return shoot(
        {202, 0.9, 0.9, 0.005, 1.0, 0.07, 6000, 300, 0.9, 0.08, 140, 45, 0.06, 0.11, 0.35, 0.3, 0.8, 0.15});
}

Buffer gunshotShotgun() {
    return shoot(
        {303, 1.1, 0.5, 0.006, 1.2, 0.12, 4000, 220, 1.2, 0.12, 110, 38, -1, 0.12, 0.4, 0.3, 0.9, 0.18});
}

Buffer gunshotSniper() {
    return shoot(
        {404, 1.4, 1.2, 0.007, 1.0, 0.09, 7000, 260, 1.0, 0.1, 130, 40, 0.09, 0.23, 0.45, 0.4, 1.0, 0.2});
}

Buffer gunshotSmg() {
    return shoot(
        {505, 0.45, 0.7, 0.003, 0.9, 0.03, 5500, 450, 0.6, 0.04, 180, 70, 0.04, 0.07, 0.25, 0.2, 0.5, 0.1});
}

Buffer reload() {
    Buffer out(samples(1.1));
    Rng rng(606);
    addClack(out, rng, 0.04, 0.7, 1.1);  // magazine catch
    addSlide(out, rng, 0.10, 0.12, 0.5); // magazine out
    addSlide(out, rng, 0.42, 0.10, 0.5); // magazine in
    addClack(out, rng, 0.53, 1.0, 0.8);  // seated
    addSlide(out, rng, 0.78, 0.08, 0.6); // slide back
    addClack(out, rng, 0.90, 1.0, 1.2);  // slide home
    return finishHandling(std::move(out), 0.4, 0.1, 0.8);
}

// The handling, one clip a movement, played as the reload's and the shot's clips reach it.
Buffer magazineOut() {
    Buffer out(samples(0.35));
    Rng rng(811);
    addClack(out, rng, 0.01, 0.8, 1.2);  // the catch pressed
    addSlide(out, rng, 0.04, 0.16, 0.6); // the magazine drawn down out of the well
    return finishHandling(std::move(out), 0.35, 0.1, 0.75);
}

Buffer magazineIn() {
    Buffer out(samples(0.35));
    Rng rng(822);
    addSlide(out, rng, 0.0, 0.09, 0.5); // pushed up the well
    addClack(out, rng, 0.1, 1.0, 0.8);  // seated
    addClack(out, rng, 0.13, 0.4, 1.3); // the catch springing back
    return finishHandling(std::move(out), 0.35, 0.1, 0.8);
}

Buffer boltCycle() {
    Buffer out(samples(0.4));
    Rng rng(833);
    addSlide(out, rng, 0.0, 0.07, 0.6); // back
    addClack(out, rng, 0.07, 0.7, 1.1); // at its stop
    addSlide(out, rng, 0.13, 0.05, 0.5);
    addClack(out, rng, 0.18, 1.0, 1.25); // home and locked
    return finishHandling(std::move(out), 0.35, 0.1, 0.8);
}

Buffer pumpCycle() {
    Buffer out(samples(0.45));
    Rng rng(844);
    addSlide(out, rng, 0.0, 0.08, 0.8); // the fore-end back
    addClack(out, rng, 0.08, 1.0, 0.7);
    addSlide(out, rng, 0.16, 0.07, 0.7); // and forward
    addClack(out, rng, 0.23, 1.0, 0.85);
    return finishHandling(std::move(out), 0.4, 0.12, 0.85);
}

Buffer shellLoad() {
    Buffer out(samples(0.22));
    Rng rng(855);
    addSlide(out, rng, 0.0, 0.05, 0.4); // pushed past the gate
    addClack(out, rng, 0.05, 0.7, 0.95);
    return finishHandling(std::move(out), 0.3, 0.08, 0.65, 0.04);
}

Buffer shellCasing() {
    // Brass landing: a ring of high, inharmonic partials at each bounce, softer and closer
    // together each time, then a short roll.
    Buffer out(samples(0.45));
    Rng rng(866);
    const double bounces[][2] = {{0.0, 1.0}, {0.085, 0.55}, {0.15, 0.32}, {0.195, 0.18}, {0.225, 0.1}};
    for (const auto& b : bounces) {
        const size_t start = samples(b[0]);
        const double pitch = rng.range(0.97, 1.03);
        for (size_t i = start; i < out.size() && i < start + samples(0.12); ++i) {
            const double t = static_cast<double>(i - start) / kRate;
            const double ring = det::sinTurns(5230 * pitch * t) * 0.45 +
                                det::sinTurns(7410 * pitch * t) * 0.3 +
                                det::sinTurns(9870 * pitch * t) * 0.25;
            out[i] +=
                b[1] * (ring * attackDecay(t, 0.0002, 0.025) + rng.uniform() * attackDecay(t, 0.0001, 0.002));
        }
    }
    Svf roll(3000, 0.5);
    const size_t from = samples(0.24);
    for (size_t i = from; i < out.size(); ++i) {
        const double u = static_cast<double>(i - from) / static_cast<double>(out.size() - from);
        roll.process(rng.uniform());
        out[i] += 0.06 * roll.band() * (1 - u);
    }
    normalize(out, 0.5);
    fadeEnds(out, 0, 0.05);
    return out;
}

Buffer dryFire() {
    Buffer out(samples(0.15));
    Rng rng(707);
    addClack(out, rng, 0.005, 1.0, 1.4);
    normalize(out, 0.7);
    fadeEnds(out, 0, 0.03);
    return out;
}

} // namespace soundgen
