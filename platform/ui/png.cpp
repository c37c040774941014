// PNG reading and writing for Texture2D. The stb implementations are compiled here, with
// static linkage, so another library that embeds stb too cannot clash with these symbols.

#include "engine/files.h"
#include "engine/log.h"
#include "ui/texture.h"

#include <cstring>
#include <string>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wpedantic"
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
#define STB_IMAGE_WRITE_STATIC
#define STBI_WRITE_NO_STDIO
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

// Rows are copied below as width * 4 bytes to and from Color32 arrays, so any other size would
// shift the pixels.
static_assert(sizeof(engine::Color32) == 4, "pixels are copied as packed RGBA bytes");

namespace engine {

namespace {
// The encoder's output callback: context is the std::string that writePng passes in. It appends
// rather than assigns, so output delivered in several pieces still joins up in order.
void appendBytes(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
}
} // namespace

// Encodes the whole picture in memory before touching the file, so a failed encoding leaves
// whatever is at the path as it was. Both kinds of failure are logged and return false.
bool Texture2D::writePng(const std::filesystem::path& path) const {
    // PNG rows run top to bottom; ours run bottom to top.
    const size_t rowBytes = static_cast<size_t>(width_) * 4;
    // Offsets into this buffer count bytes, while those into pixels_ count whole pixels, hence
    // rowBytes in one and width_ in the other. With a height of 3, row 0 lands in row 2 and row 1
    // stays in the middle.
    std::vector<unsigned char> flipped(rowBytes * static_cast<size_t>(height_));
    for (int y = 0; y < height_; ++y)
        std::memcpy(flipped.data() + static_cast<size_t>(height_ - 1 - y) * rowBytes,
                    pixels_.data() + static_cast<size_t>(y) * static_cast<size_t>(width_), rowBytes);
    std::string encoded;
    // The 4 is the number of channels, and the last argument the distance between row starts: rows
    // are packed without padding.
    if (!stbi_write_png_to_func(appendBytes, &encoded, width_, height_, 4, flipped.data(),
                                static_cast<int>(rowBytes))) {
        Log::error("cannot encode PNG " + path.string());
        return false;
    }
    const std::string failure = writeFileAtomically(path, encoded);
    // An empty string means the write succeeded; otherwise it holds the reason.
    if (!failure.empty()) {
        Log::error("cannot write PNG " + path.string() + ": " + failure);
        return false;
    }
    return true;
}

// Returns a new texture, or null after logging the reason, so callers must check the result.
std::shared_ptr<Texture2D> Texture2D::loadPng(const std::filesystem::path& path) {
    const std::optional<std::string> bytes = readFile(path);
    if (!bytes) {
        Log::error("cannot read picture " + path.string() + ": no such file or not readable");
        return nullptr;
    }
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes->data());
    const int length = static_cast<int>(bytes->size());
    int w = 0, h = 0, channels = 0;
    // Check the size before decoding, so a hostile header cannot make us allocate gigabytes.
    if (bytes->size() > static_cast<size_t>(INT32_MAX) ||
        !stbi_info_from_memory(data, length, &w, &h, &channels)) {
        Log::error("cannot read picture " + path.string() + ": not a PNG file (" + stbi_failure_reason() +
                   ")");
        return nullptr;
    }
    if (w < 1 || h < 1 || w > maxSize || h > maxSize) {
        Log::error("cannot read picture " + path.string() + ": " + std::to_string(w) + " x " +
                   std::to_string(h) + " is outside 1.." + std::to_string(maxSize) + " per side");
        return nullptr;
    }
    // The final 4 asks for RGBA whatever the file holds, so a grey or RGB picture also yields 4
    // bytes a pixel; channels receives the file's own count and is not used.
    stbi_uc* decoded = stbi_load_from_memory(data, length, &w, &h, &channels, 4);
    if (!decoded) {
        Log::error("cannot read picture " + path.string() + ": " + stbi_failure_reason());
        return nullptr;
    }
    auto texture = std::make_shared<Texture2D>(w, h);
    texture->name = path.filename().string();
    const size_t rowBytes = static_cast<size_t>(w) * 4;
    // The same flip as in writePng, the other way: the file's last row becomes row 0.
    for (int y = 0; y < h; ++y)
        std::memcpy(texture->pixels_.data() + static_cast<size_t>(y) * static_cast<size_t>(w),
                    decoded + static_cast<size_t>(h - 1 - y) * rowBytes, rowBytes);
    // The texture has its own copy of the pixels by now; the decoder's buffer must go back through
    // stb's own function.
    stbi_image_free(decoded);
    return texture;
}

} // namespace engine
