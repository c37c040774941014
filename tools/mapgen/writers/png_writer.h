#pragma once
// PNG files of the generator's pictures (height maps, map plans), written byte for byte the same
// on every machine: the image data goes into stored (uncompressed) deflate blocks, so no
// compressor's version can change the output.

#include <cstdint>
#include <string>
#include <vector>

namespace mapgen {

// The file's bytes. Grey, 16 bits a sample; `samples` holds width × height values, top row
// first.
std::string pngGray16(int width, int height, const std::vector<uint16_t>& samples);

// Colour, 8 bits a channel; `rgb` holds width × height × 3 bytes, top row first.
std::string pngRgb8(int width, int height, const std::vector<uint8_t>& rgb);

} // namespace mapgen
