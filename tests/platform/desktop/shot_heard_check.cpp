// Reads what SDL's disk audio driver recorded (16-bit stereo at 44100 Hz) and says whether a
// shot was heard the way tests/platform/desktop/shot_heard.script plays one: first the enemy on
// the player's right (its call, its fire), louder on the right; then the player's own shot, the
// loudest sound, on both sides alike. Usage: shot_heard_check FILE; exit 0 when both hold.
#include "engine/core/files.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {
struct Level {
    double left = 0, right = 0;
    double loudest() const { return std::max(left, right); }
};
} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: shot_heard_check FILE\n", stderr);
        return 2;
    }
    const auto bytes = engine::readFile(argv[1]);
    if (!bytes || bytes->size() < 4) {
        std::fprintf(stderr, "shot_heard_check: nothing recorded in %s\n", argv[1]);
        return 1;
    }
    const size_t frames = bytes->size() / 4;
    std::vector<int16_t> samples(frames * 2);
    std::memcpy(samples.data(), bytes->data(), frames * 4);
    // Root mean square of each side, a twentieth of a second at a time.
    constexpr size_t Window = 44100 / 20;
    std::vector<Level> levels;
    for (size_t at = 0; at + Window <= frames; at += Window) {
        double l = 0, r = 0;
        for (size_t i = at; i < at + Window; ++i) {
            l += double(samples[2 * i]) * samples[2 * i];
            r += double(samples[2 * i + 1]) * samples[2 * i + 1];
        }
        levels.push_back({std::sqrt(l / Window) / 32768, std::sqrt(r / Window) / 32768});
    }
    size_t first = levels.size(), loudest = 0;
    for (size_t i = 0; i < levels.size(); ++i) {
        if (first == levels.size() && levels[i].loudest() > 0.02) first = i;
        if (levels[i].loudest() > levels[loudest].loudest()) loudest = i;
    }
    if (first == levels.size()) {
        std::printf("shot_heard_check: silence (%zu windows)\n", levels.size());
        return 1;
    }
    const Level& a = levels[first];
    const Level& b = levels[loudest];
    std::printf("first sound at %.2f s: left %.3f, right %.3f\nloudest at %.2f s: left %.3f, right %.3f\n",
                first / 20.0, a.left, a.right, loudest / 20.0, b.left, b.right);
    bool ok = true;
    if (!(a.right > 1.5 * a.left)) {
        std::puts("shot_heard_check: the first sound is not from the right");
        ok = false;
    }
    if (!(b.loudest() > 0.15 && std::fabs(b.left - b.right) < 0.2 * b.loudest())) {
        std::puts("shot_heard_check: no loud shot on both sides alike");
        ok = false;
    }
    return ok ? 0 : 1;
}
