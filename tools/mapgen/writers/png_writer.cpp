/*
 * Builds whole PNG files in memory. The two public functions check that the samples fill the
 * picture, throwing std::invalid_argument if not, and pass the bytes to png(). That puts a filter
 * byte before each row, has storedZlib wrap the rows, and frames header, data and end marker with
 * chunk().
 */
#include "mapgen/writers/png_writer.h"

#include <array>
#include <stdexcept>

namespace mapgen {

namespace {
using Bytes = std::vector<uint8_t>;

// Most significant byte first, the order that PNG's numbers and zlib's checksum both use.
void put32(Bytes& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

uint32_t crc32(const uint8_t* data, size_t size) {
    // Built once, on the first call: entry n is the remainder of byte n after eight shifts, so the
    // loop below handles a byte per lookup instead of a bit.
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    uint32_t c = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) c = table[(c ^ data[i]) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// `type` must hold four characters. The length counts the data alone, while the checksum covers
// type and data, which is why `start` is taken after the length.
void chunk(Bytes& out, const char* type, const Bytes& data) {
    put32(out, static_cast<uint32_t>(data.size()));
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    put32(out, crc32(out.data() + start, out.size() - start));
}

// A zlib stream of stored blocks holding `raw`.
Bytes storedZlib(const Bytes& raw) {
    Bytes z = {0x78, 0x01};
    size_t at = 0;
    // The body runs once even for empty input, because a deflate stream needs a final block.
    do {
        // A stored block's length has 16 bits, so 70000 bytes become blocks of 65535 and 4465.
        const size_t n = std::min<size_t>(raw.size() - at, 65535);
        const bool last = at + n == raw.size();
        // The lowest bit marks the last block; the zero bits above it mean "stored".
        z.push_back(last ? 1 : 0);
        z.push_back(static_cast<uint8_t>(n & 0xFF));
        z.push_back(static_cast<uint8_t>(n >> 8));
        // The length again with its bits inverted, which a decoder compares with the first.
        z.push_back(static_cast<uint8_t>(~n & 0xFF));
        z.push_back(static_cast<uint8_t>((~n >> 8) & 0xFF));
        z.insert(z.end(), raw.begin() + static_cast<long>(at), raw.begin() + static_cast<long>(at + n));
        at += n;
    } while (at < raw.size());
    // Adler-32 over the raw bytes, without the block headers. Taking the remainder at every byte
    // keeps both sums below 65521, so b fits the upper half of the result.
    uint32_t a = 1, b = 0;
    for (const uint8_t byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    put32(z, (b << 16) | a);
    return z;
}

// `pixels` are the scanlines without their filter bytes.
std::string png(int width, int height, uint8_t bitDepth, uint8_t colourType, const Bytes& pixels) {
    // Deriving the row length from the total serves both formats: two bytes a pixel for grey,
    // three for colour. The callers have already ruled out a height of zero.
    const size_t stride = pixels.size() / static_cast<size_t>(height);
    Bytes raw;
    raw.reserve(pixels.size() + static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        raw.push_back(0); // no filter
        const auto row = pixels.begin() + static_cast<long>(stride * static_cast<size_t>(y));
        raw.insert(raw.end(), row, row + static_cast<long>(stride));
    }
    Bytes file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes header;
    put32(header, static_cast<uint32_t>(width));
    put32(header, static_cast<uint32_t>(height));
    // The three zeros are deflate compression, the standard filter set and no interlacing.
    header.insert(header.end(), {bitDepth, colourType, 0, 0, 0});
    chunk(file, "IHDR", header);
    chunk(file, "IDAT", storedZlib(raw));
    chunk(file, "IEND", {});
    return std::string(file.begin(), file.end());
}
} // namespace

std::string pngGray16(int width, int height, const std::vector<uint16_t>& samples) {
    // The signs are tested first, since a negative size would turn into a huge one in the cast to
    // size_t.
    if (width <= 0 || height <= 0 ||
        samples.size() != static_cast<size_t>(width) * static_cast<size_t>(height))
        throw std::invalid_argument("the samples do not fill a " + std::to_string(width) + " x " +
                                    std::to_string(height) + " picture");
    Bytes pixels;
    pixels.reserve(samples.size() * 2);
    for (const uint16_t s : samples) { // big-endian, as PNG stores 16-bit samples
        pixels.push_back(static_cast<uint8_t>(s >> 8));
        pixels.push_back(static_cast<uint8_t>(s & 0xFF));
    }
    return png(width, height, 16, 0, pixels);
}

std::string pngRgb8(int width, int height, const std::vector<uint8_t>& rgb) {
    if (width <= 0 || height <= 0 ||
        rgb.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 3)
        throw std::invalid_argument("the pixels do not fill a " + std::to_string(width) + " x " +
                                    std::to_string(height) + " picture");
    // Colour type 2 is plain RGB, and its 8-bit channels need no reordering, so the caller's bytes
    // go through unchanged.
    return png(width, height, 8, 2, rgb);
}

} // namespace mapgen
