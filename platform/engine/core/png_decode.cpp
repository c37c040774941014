/*
 * Turns PNG bytes in memory into a DecodedPng through stb_image. Checks run from cheap to costly:
 * byte count, header, dimensions, then the decode, whose buffer is copied into a vector and freed.
 * The result is reset first, so a failed call leaves no pixels of an earlier picture in it.
 */
#include "engine/core/png_decode.h"

#include <cstring>

// stb is compiled here once, with static linkage.
#include "engine/core/third_party.h"

VH_BEGIN_THIRD_PARTY_CODE
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
VH_END_THIRD_PARTY_CODE

namespace engine {

std::string decodePng(std::string_view bytes, int channels, int maxSide, DecodedPng& out,
                      bool keepSixteenBit) {
    out = DecodedPng{};
    // stb takes the length as an int; this bound keeps the cast below lossless.
    if (bytes.size() > static_cast<size_t>(INT32_MAX)) return "the file is too large";
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = static_cast<int>(bytes.size());
    int w = 0, h = 0, fileChannels = 0;
    if (!stbi_info_from_memory(data, length, &w, &h, &fileChannels))
        return std::string("not a PNG file (") + stbi_failure_reason() + ")";
    if (w < 1 || h < 1 || w > maxSide || h > maxSide)
        return std::to_string(w) + " x " + std::to_string(h) + " is outside 1.." + std::to_string(maxSide) +
               " per side";
    const bool deep = keepSixteenBit && stbi_is_16_bit_from_memory(data, length) != 0;
    // stb converts to the requested channel count, while fileChannels receives the file's own. The
    // sizes below therefore use channels, which has to be 1 to 4.
    void* pixels =
        deep ? static_cast<void*>(stbi_load_16_from_memory(data, length, &w, &h, &fileChannels, channels))
             : static_cast<void*>(stbi_load_from_memory(data, length, &w, &h, &fileChannels, channels));
    if (!pixels) return stbi_failure_reason();
    // Widened before multiplying: 30000 x 30000 x 4 is 3.6 billion samples, more than an int
    // holds.
    const size_t samples = static_cast<size_t>(w) * static_cast<size_t>(h) * static_cast<size_t>(channels);
    out.width = w;
    out.height = h;
    out.channels = channels;
    out.sixteenBit = deep;
    if (deep) {
        out.pixels16.resize(samples);
        std::memcpy(out.pixels16.data(), pixels, samples * sizeof(uint16_t));
    } else {
        out.pixels8.resize(samples);
        std::memcpy(out.pixels8.data(), pixels, samples);
    }
    stbi_image_free(pixels);
    return {};
}

} // namespace engine
