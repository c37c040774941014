// PNG reading and writing for Texture2D. Decoding is the engine's; the stb writer is compiled
// here, with static linkage.

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/png_decode.h"
#include "render/texture.h"

#include <cstring>
#include <string>

#include "engine/core/third_party.h"

// Texture2D keeps its bottom row first while a PNG starts at the top, so writing and reading both
// reverse the order of rows and leave the bytes within a row alone. Writing encodes the whole
// picture in memory before the file is touched; loading decodes the whole file before a texture is
// made.
VH_BEGIN_THIRD_PARTY_CODE
#define STB_IMAGE_WRITE_STATIC
#define STBI_WRITE_NO_STDIO
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
VH_END_THIRD_PARTY_CODE

static_assert(sizeof(engine::Color32) == 4, "pixels are copied as packed RGBA bytes");

namespace engine {

namespace {
// Receives encoded bytes from stb. The context is the string writePng() passed along, and
// appending joins the pieces in order however many there are.
void appendBytes(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
}
} // namespace

bool Texture2D::writePng(const std::filesystem::path& path) const {
    // PNG rows run top to bottom; ours run bottom to top.
    const size_t rowBytes = static_cast<size_t>(width_) * 4;
    std::vector<unsigned char> flipped(rowBytes * static_cast<size_t>(height_));
    // With four rows, row 0 goes to row 3 and row 1 to row 2. The target offset counts bytes, the
    // source offset whole pixels.
    for (int y = 0; y < height_; ++y)
        std::memcpy(flipped.data() + static_cast<size_t>(height_ - 1 - y) * rowBytes,
                    pixels_.data() + static_cast<size_t>(y) * static_cast<size_t>(width_), rowBytes);
    std::string encoded;
    if (!stbi_write_png_to_func(appendBytes, &encoded, width_, height_, 4, flipped.data(),
                                static_cast<int>(rowBytes))) {
        Log::error("cannot encode PNG " + path.string());
        return false;
    }
    // An empty string means success; otherwise it holds the reason.
    const std::string failure = writeFileAtomically(path, encoded);
    if (!failure.empty()) {
        Log::error("cannot write PNG " + path.string() + ": " + failure);
        return false;
    }
    return true;
}

std::shared_ptr<Texture2D> Texture2D::loadPng(const std::filesystem::path& path, std::string* why) {
    // A caller that passes `why` gets the reason there and nothing is logged; without it the
    // reason goes to the log. Either way the result is null.
    auto fail = [&](const std::string& reason) -> std::shared_ptr<Texture2D> {
        if (why)
            *why = reason;
        else
            Log::error("cannot read picture " + path.string() + ": " + reason);
        return nullptr;
    };
    std::string reason;
    const std::optional<std::string> bytes = readFile(path, &reason);
    if (!bytes) return fail(reason);
    DecodedPng png;
    if (const std::string bad = decodePng(*bytes, 4, maxSize, png); !bad.empty()) return fail(bad);
    const int w = png.width, h = png.height;
    const unsigned char* decoded = png.pixels8.data();
    auto texture = std::make_shared<Texture2D>(w, h);
    texture->name = path.filename().string();
    const size_t rowBytes = static_cast<size_t>(w) * 4;
    // The same reversal as in writePng(): of four rows, texture row 0 comes from decoded row 3.
    // The copy relies on four bytes per pixel.
    for (int y = 0; y < h; ++y)
        std::memcpy(texture->pixels_.data() + static_cast<size_t>(y) * static_cast<size_t>(w),
                    decoded + static_cast<size_t>(h - 1 - y) * rowBytes, rowBytes);
    return texture;
}

} // namespace engine
