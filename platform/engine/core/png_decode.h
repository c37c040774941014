#pragma once
// Decoding PNG files held in memory (stb_image), shared by pictures and height maps.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct DecodedPng {
    int width = 0, height = 0;
    int channels = 0;             // as asked for
    bool sixteenBit = false;      // pixels16 holds the samples instead of pixels8
    std::vector<uint8_t> pixels8; // top row first, `channels` samples per pixel
    std::vector<uint16_t> pixels16;
};

// Decodes to `channels` samples per pixel (1 grey, 4 RGBA). The header's size is checked against
// maxSide before anything is decoded, so a hostile header cannot ask for gigabytes. 16-bit files
// keep their depth only when allowed. Returns an empty string, or what was wrong.
std::string decodePng(std::string_view bytes, int channels, int maxSide, DecodedPng& out,
                      bool keepSixteenBit = false);

} // namespace engine
