/*
 * Builds a WAV file in memory as a 44-byte header followed by the samples, writing each number
 * byte by byte so that the result doesn't depend on the machine's byte order.
 */
#include "wav.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace soundgen {

namespace {
void put16(std::string& out, uint32_t v) {
    out.push_back(static_cast<char>(v & 0xff));
    out.push_back(static_cast<char>((v >> 8) & 0xff));
}
void put32(std::string& out, uint32_t v) {
    put16(out, v & 0xffff);
    put16(out, v >> 16);
}
} // namespace

std::string encodeWav(const Buffer& buffer) {
    const uint32_t dataBytes = static_cast<uint32_t>(buffer.size() * 2);
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    // Counts everything after this field: the 36 header bytes left, then the samples.
    put32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    put32(out, 16); // the format block's size
    put16(out, 1);  // PCM
    put16(out, 1);  // mono
    put32(out, kRate);
    put32(out, kRate * 2); // bytes per second
    put16(out, 2);         // bytes per frame
    put16(out, 16);        // bits per sample
    out += "data";
    put32(out, dataBytes);
    for (double x : buffer) {
        const double clamped = std::clamp(x, -1.0, 1.0);
        // Rounds to nearest: 0.5 becomes 16384 and -1 becomes -32767. Samples must not be NaN,
        // which clamp lets through; render checks first.
        const auto sample = static_cast<int16_t>(std::floor(clamped * 32767.0 + 0.5));
        put16(out, static_cast<uint16_t>(sample));
    }
    return out;
}

} // namespace soundgen
