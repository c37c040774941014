/*
 * Keeps pictures already stretched to the device pixels they cover, so that a repeated draw
 * becomes a one-to-one copy. stretchedPattern works out the covered rectangle, turns down cases
 * that would gain little, then asks the one shared Stretches for a surface with the same source,
 * mapping and rectangle, making it when there is none. The list runs from the most to the least
 * recently used and owns its surfaces, and its byte count decides when the tail is dropped. The
 * list is shared without a lock, so calls must not overlap.
 */
#include "render/detail/stretched_pictures.h"

#include <algorithm>
#include <cmath>
#include <list>

namespace engine::detail {

namespace {

// One kept surface with the full key it was made for. A Stretch does not free its surface itself:
// Stretches destroys it on eviction or at its own end, so a stray copy holds a bare pointer.
struct Stretch {
    StretchSource source;
    cairo_matrix_t deviceToPicture{}; // from the kept surface's pixels to the picture's
    int x = 0, y = 0, width = 0, height = 0;
    cairo_surface_t* surface = nullptr;
    // ARGB32 takes 4 bytes a pixel: 1920 × 1080 is 8,294,400 bytes, so four such stretches fit the
    // 32 MiB budget and a fifth pushes one out.
    size_t bytes() const { return static_cast<size_t>(width) * static_cast<size_t>(height) * 4; }
};

// Compared exactly, without a tolerance: a picture that moves or scales by any fraction needs
// sampling anew.
bool same(const cairo_matrix_t& a, const cairo_matrix_t& b) {
    return a.xx == b.xx && a.yx == b.yx && a.xy == b.xy && a.yy == b.yy && a.x0 == b.x0 && a.y0 == b.y0;
}

// The most recently used stretches within a budget: a HUD has a few, redrawn every frame.
class Stretches {
public:
    ~Stretches() {
        for (Stretch& s : kept_) cairo_surface_destroy(s.surface);
    }

    cairo_surface_t* find(const StretchSource& source, const cairo_matrix_t& deviceToPicture, int x, int y,
                          int width, int height) {
        for (auto it = kept_.begin(); it != kept_.end(); ++it) {
            const Stretch& s = *it;
            if (s.source.serial == source.serial && s.source.version == source.version &&
                s.source.tint == source.tint && s.source.filter == source.filter && s.x == x && s.y == y &&
                s.width == width && s.height == height && same(s.deviceToPicture, deviceToPicture)) {
                // Moves the node to the front without copying it, which keeps the list in order of
                // use for the eviction in make.
                kept_.splice(kept_.begin(), kept_, it);
                return kept_.front().surface;
            }
        }
        return nullptr;
    }

    cairo_surface_t* make(const StretchSource& source, const cairo_matrix_t& deviceToPicture, int x, int y,
                          int width, int height) {
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
        if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
            cairo_surface_destroy(surface);
            return nullptr;
        }
        // The surface's pixel (u, v) is the device's (x + u, y + v): sampled as the picture
        // would be there, so laying it on gives the pixels drawing the picture would.
        cairo_matrix_t toPicture;
        cairo_matrix_init_translate(&toPicture, x, y);
        // cairo applies the first matrix first: a kept pixel is moved to its device place, then
        // taken to the picture. With x = 100, kept column 0 samples what device column 100 would.
        cairo_matrix_multiply(&toPicture, &toPicture, &deviceToPicture);
        cairo_pattern_t* pattern = cairo_pattern_create_for_surface(source.picture);
        cairo_pattern_set_matrix(pattern, &toPicture);
        cairo_pattern_set_filter(pattern, source.filter);
        // Samples beyond the picture's edge repeat its edge pixels; otherwise the filter would mix
        // in transparency and the stretch would fade at its border.
        cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
        cairo_t* cr = cairo_create(surface);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_set_source(cr, pattern);
        cairo_paint(cr);
        cairo_destroy(cr);
        cairo_pattern_destroy(pattern);
        cairo_surface_flush(surface);
        kept_.push_front({source, deviceToPicture, x, y, width, height, surface});
        bytes_ += kept_.front().bytes();
        static constexpr size_t budget = 32u << 20;
        // The newest stretch sits at the front and is about to be drawn, so it stays even when it
        // alone exceeds the budget.
        while (bytes_ > budget && kept_.size() > 1) {
            bytes_ -= kept_.back().bytes();
            cairo_surface_destroy(kept_.back().surface);
            kept_.pop_back();
        }
        // Still owned by the list: the caller must not destroy it.
        return surface;
    }

private:
    std::list<Stretch> kept_;
    size_t bytes_ = 0;
};

Stretches& stretches() {
    static Stretches kept;
    return kept;
}

} // namespace

cairo_pattern_t* stretchedPattern(cairo_t* cr, const StretchSource& source,
                                  const cairo_matrix_t& patternMatrix, double destX, double destY,
                                  double destWidth, double destHeight, int surfaceWidth, int surfaceHeight) {
    cairo_matrix_t userToDevice;
    cairo_get_matrix(cr, &userToDevice);
    // Only straight scales and moves: a turned picture's covered pixels are not a rectangle.
    if (userToDevice.xy != 0 || userToDevice.yx != 0) return nullptr;
    double x0 = destX, y0 = destY, x1 = destX + destWidth, y1 = destY + destHeight;
    cairo_user_to_device(cr, &x0, &y0);
    cairo_user_to_device(cr, &x1, &y1);
    // Rounded outwards to whole pixels and cut to the surface: 10.3 to 20.2 becomes 10 to 21, 11
    // pixels wide. The min and max put the corners in order when a negative scale swaps them.
    const int left = std::max(0, static_cast<int>(std::floor(std::min(x0, x1))));
    const int top = std::max(0, static_cast<int>(std::floor(std::min(y0, y1))));
    const int right = std::min(surfaceWidth, static_cast<int>(std::ceil(std::max(x0, x1))));
    const int bottom = std::min(surfaceHeight, static_cast<int>(std::ceil(std::max(y0, y1))));
    const int width = right - left, height = bottom - top;
    if (width <= 0 || height <= 0) return nullptr;
    // Worth it where a frame would sample far more pixels than the picture has, and many.
    const double pictureArea = static_cast<double>(cairo_image_surface_get_width(source.picture)) *
                               cairo_image_surface_get_height(source.picture);
    const double covered = static_cast<double>(width) * height;
    // Both limits must be met. A 160 × 90 picture has 14,400 pixels, so it must cover at least
    // 115,200; a tiny one must still cover 65,536.
    if (covered < 256.0 * 256.0 || covered < 8 * pictureArea) return nullptr;

    cairo_matrix_t deviceToUser = userToDevice;
    if (cairo_matrix_invert(&deviceToUser) != CAIRO_STATUS_SUCCESS) return nullptr;
    cairo_matrix_t deviceToPicture;
    // Device to user space, then user space to the picture: the whole mapping in one matrix, which
    // also serves as part of the key.
    cairo_matrix_multiply(&deviceToPicture, &deviceToUser, &patternMatrix);
    Stretches& kept = stretches();
    cairo_surface_t* surface = kept.find(source, deviceToPicture, left, top, width, height);
    if (!surface) surface = kept.make(source, deviceToPicture, left, top, width, height);
    if (!surface) return nullptr;
    // Laid on through the current matrix: user space to device, then to the kept surface.
    cairo_matrix_t toKept;
    cairo_matrix_init_translate(&toKept, -left, -top);
    // The device pixel (left, top) lands on the kept pixel (0, 0).
    cairo_matrix_multiply(&toKept, &userToDevice, &toKept);
    // The pattern takes its own reference to the surface, so a later eviction cannot free it while
    // the caller still holds the pattern.
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(surface);
    cairo_pattern_set_matrix(pattern, &toKept);
    // Pixels fall one on one, so filtering would cost time and change nothing.
    cairo_pattern_set_filter(pattern, CAIRO_FILTER_NEAREST);
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_NONE);
    return pattern;
}

} // namespace engine::detail
