// Painter2D on cairo. Textures are converted to cairo's premultiplied ARGB once per state of
// their pixels and kept in a small cache keyed by texture serial; surfaces cameras draw into are
// used in place.

#include "render/painter.h"

#include "render/detail/fonts.h"
#include "render/detail/stretched_pictures.h"
#include "render/render_texture.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <list>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

namespace {

uint8_t toByte(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

bool isWhite(Color c) {
    return c.r >= 1 && c.g >= 1 && c.b >= 1;
}

// A texture's pixels as a cairo surface, perhaps multiplied by a tint.
struct Converted {
    uint64_t serial = 0;
    uint64_t version = 0;
    uint32_t tint = 0xFFFFFFFF; // RGBA bytes of the tint applied, white for none
    bool allWhite = false;      // every pixel white at some alpha: a mask tints it exactly
    std::vector<uint32_t> pixels;
    cairo_surface_t* surface = nullptr;
    size_t bytes() const { return pixels.size() * 4; }
};

class PictureCache {
public:
    ~PictureCache() {
        for (Converted& c : entries_) cairo_surface_destroy(c.surface);
    }

    // The texture converted, untinted or with the tint applied.
    Converted& get(const Texture2D& texture, uint32_t tint) {
        const uint64_t key = texture.serial() * 2 + (tint != 0xFFFFFFFF);
        if (auto it = index_.find(key); it != index_.end()) {
            Converted& c = *it->second;
            entries_.splice(entries_.begin(), entries_, it->second);
            if (c.version == texture.contentVersion() && c.tint == tint) return c;
            // New pixels or another tint (a display's blinking warning): converted again in the
            // same entry, whose buffer is kept when the size is.
            bytes_ -= c.bytes();
            cairo_surface_destroy(c.surface);
            c.version = texture.contentVersion();
            c.tint = tint;
            convert(texture, c);
            bytes_ += c.bytes();
            trim();
            return c;
        }
        entries_.emplace_front();
        Converted& c = entries_.front();
        c.serial = texture.serial();
        c.version = texture.contentVersion();
        c.tint = tint;
        convert(texture, c);
        index_[key] = entries_.begin();
        bytes_ += c.bytes();
        trim();
        return c;
    }

private:
    using Entries = std::list<Converted>;

    static void convert(const Texture2D& texture, Converted& c) {
        const int w = texture.width(), h = texture.height();
        const uint32_t tr = c.tint & 0xFF, tg = (c.tint >> 8) & 0xFF, tb = (c.tint >> 16) & 0xFF,
                       ta = c.tint >> 24;
        c.pixels.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
        const std::vector<Color32>& source = texture.GetPixels32();
        bool white = true;
        for (int y = 0; y < h; ++y) {
            const Color32* from = source.data() + static_cast<size_t>(h - 1 - y) * static_cast<size_t>(w);
            uint32_t* to = c.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(w);
            for (int x = 0; x < w; ++x) {
                const Color32 p = from[x];
                white = white && ((p.r & p.g & p.b) == 255 || p.a == 0);
                const uint32_t a = p.a * ta / 255;
                // Premultiplied by alpha, multiplied by the tint, rounded.
                auto ch = [a](uint32_t v, uint32_t t) { return (v * t / 255 * a + 127) / 255; };
                to[x] = (a << 24) | (ch(p.r, tr) << 16) | (ch(p.g, tg) << 8) | ch(p.b, tb);
            }
        }
        c.allWhite = white;
        c.surface = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(c.pixels.data()),
                                                        CAIRO_FORMAT_ARGB32, w, h, w * 4);
    }

    void drop(std::unordered_map<uint64_t, Entries::iterator>::iterator it) {
        bytes_ -= it->second->bytes();
        cairo_surface_destroy(it->second->surface);
        entries_.erase(it->second);
        index_.erase(it);
    }

    // Keeps the most recently used pictures within a budget.
    void trim() {
        static constexpr size_t budget = 256u << 20;
        while (bytes_ > budget && entries_.size() > 1) {
            const Converted& last = entries_.back();
            const uint64_t key = last.serial * 2 + (last.tint != 0xFFFFFFFF);
            drop(index_.find(key));
        }
    }

    Entries entries_;
    std::unordered_map<uint64_t, Entries::iterator> index_;
    size_t bytes_ = 0;
};

PictureCache& pictures() {
    static PictureCache cache;
    return cache;
}

cairo_matrix_t toCairo(const Affine2D& t) {
    cairo_matrix_t m;
    cairo_matrix_init(&m, t.xx, t.yx, t.xy, t.yy, t.x0, t.y0);
    return m;
}

// The matrix from local units to texture pixels (top row first) that puts `source` on `dest`.
cairo_matrix_t sourceMatrix(const Rect& source, const Rect& dest, int textureHeight) {
    const double a = source.width / dest.width;
    const double d = -source.height / dest.height;
    const double top = textureHeight - (source.y + source.height);
    cairo_matrix_t m;
    cairo_matrix_init(&m, a, 0, 0, d, source.x - dest.x * a, top + source.height - dest.y * d);
    return m;
}

// Whether the transform keeps a rectangle's edges on the pixel grid's axes (no turn other than
// quarter turns, no shear), within what transforms made of 32-bit floats carry.
bool axisAligned(const Affine2D& t) {
    auto tiny = [](float v, float scale) { return std::fabs(v) <= 1e-5f * std::fabs(scale); };
    return (tiny(t.xy, t.yy) && tiny(t.yx, t.xx)) || (tiny(t.xx, t.yx) && tiny(t.yy, t.xy));
}

cairo_filter_t filterOf(const Texture& texture) {
    return texture.filterMode == FilterMode::Point ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_BILINEAR;
}

} // namespace

struct Painter2D::Impl {
    RenderTexture* target = nullptr;
    cairo_surface_t* surface = nullptr;
    cairo_t* cr = nullptr;
    Affine2D transform;
    int clipDepth = 0;

    void applyTransform() {
        const cairo_matrix_t m = toCairo(transform);
        cairo_set_matrix(cr, &m);
    }

    // Straight rectangles cover the pixels whose centres they hold, as a graphics card draws
    // them, rather than blending their edges: at a scale that puts an edge between pixels, a
    // widget laid over another of the same size (a lock over a level's button) would otherwise
    // leave a line of the one below showing around it. Turned shapes keep smooth edges.
    void snapStraightEdges(bool straight) {
        cairo_set_antialias(cr, straight && axisAligned(transform) ? CAIRO_ANTIALIAS_NONE
                                                                   : CAIRO_ANTIALIAS_DEFAULT);
    }

    // The texture as a cairo surface and whether a tint must still be applied by a mask (true)
    // or is already in its pixels or not needed (false).
    cairo_surface_t* pictureOf(const Texture& texture, Color tint, bool& maskTint,
                               cairo_surface_t*& temporary) {
        maskTint = false;
        temporary = nullptr;
        if (auto* surface = dynamic_cast<const RenderTexture*>(&texture)) {
            const uint32_t* pixels = surface->pixelsIfAny();
            if (!pixels) return nullptr;
            temporary = cairo_image_surface_create_for_data(
                reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(pixels)), CAIRO_FORMAT_ARGB32,
                surface->width(), surface->height(), surface->width() * 4);
            return temporary; // shown as drawn: only the tint's alpha applies
        }
        const auto& picture = static_cast<const Texture2D&>(texture);
        Converted& plain = pictures().get(picture, 0xFFFFFFFF);
        if (isWhite(tint)) return plain.surface;
        if (plain.allWhite) {
            maskTint = true;
            return plain.surface;
        }
        const uint32_t bytes = static_cast<uint32_t>(toByte(tint.r)) |
                               static_cast<uint32_t>(toByte(tint.g)) << 8 |
                               static_cast<uint32_t>(toByte(tint.b)) << 16 | 0xFF000000u;
        return pictures().get(picture, bytes).surface;
    }

    void paintPattern(cairo_pattern_t* pattern, const Rect& dest, Color tint, bool maskTint) {
        cairo_save(cr);
        snapStraightEdges(true);
        cairo_rectangle(cr, dest.x, dest.y, dest.width, dest.height);
        cairo_clip(cr);
        if (maskTint) {
            cairo_set_source_rgba(cr, tint.r, tint.g, tint.b, tint.a);
            cairo_mask(cr, pattern);
        } else {
            cairo_set_source(cr, pattern);
            cairo_paint_with_alpha(cr, std::clamp(tint.a, 0.0f, 1.0f));
        }
        cairo_restore(cr);
    }
};

namespace {
// Painters' states freed by their painters, for the next ones: a frame makes a painter for
// each surface it draws, and would otherwise allocate one each time.
std::vector<std::unique_ptr<Painter2D::Impl>>& spareImpls() {
    thread_local std::vector<std::unique_ptr<Painter2D::Impl>> spare;
    return spare;
}
} // namespace

Painter2D::Painter2D(RenderTexture& target) {
    auto& spare = spareImpls();
    if (spare.empty()) {
        impl_ = std::make_unique<Impl>();
    } else {
        impl_ = std::move(spare.back());
        spare.pop_back();
        *impl_ = Impl{};
    }
    impl_->target = &target;
    impl_->surface = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(target.pixels()),
                                                         CAIRO_FORMAT_ARGB32, target.width(), target.height(),
                                                         target.width() * 4);
    impl_->cr = cairo_create(impl_->surface);
}

Painter2D::~Painter2D() {
    cairo_destroy(impl_->cr);
    cairo_surface_flush(impl_->surface);
    cairo_surface_destroy(impl_->surface);
    impl_->target->markDrawn();
    spareImpls().push_back(std::move(impl_));
}

void Painter2D::clear(Color color) {
    cairo_t* cr = impl_->cr;
    cairo_save(cr);
    cairo_reset_clip(cr);
    cairo_identity_matrix(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgba(cr, color.r, color.g, color.b, color.a);
    cairo_paint(cr);
    cairo_restore(cr);
}

void Painter2D::setTransform(const Affine2D& localToPixels) {
    impl_->transform = localToPixels;
    impl_->applyTransform();
}

void Painter2D::fillRect(const Rect& rect, Color color) {
    if (color.a <= 0) return;
    cairo_t* cr = impl_->cr;
    cairo_set_source_rgba(cr, color.r, color.g, color.b, color.a);
    impl_->snapStraightEdges(true);
    cairo_rectangle(cr, rect.x, rect.y, rect.width, rect.height);
    cairo_fill(cr);
}

void Painter2D::drawImage(const Texture& texture, const Rect& source, const Rect& dest, Color tint) {
    if (tint.a <= 0 || dest.width == 0 || dest.height == 0 || source.width <= 0 || source.height <= 0) return;
    bool maskTint = false;
    cairo_surface_t* temporary = nullptr;
    cairo_surface_t* picture = impl_->pictureOf(texture, tint, maskTint, temporary);
    if (!picture) return;
    const cairo_matrix_t m = sourceMatrix(source, dest, texture.height());
    cairo_pattern_t* pattern = nullptr;
    // A texture's pixels stay as they are until applied again: stretched far, they are kept.
    if (!temporary) {
        const detail::StretchSource from{picture, texture.serial(), texture.contentVersion(),
                                         static_cast<uint32_t>(toByte(tint.r)) |
                                             static_cast<uint32_t>(toByte(tint.g)) << 8 |
                                             static_cast<uint32_t>(toByte(tint.b)) << 16,
                                         filterOf(texture)};
        pattern = detail::stretchedPattern(impl_->cr, from, m, dest.x, dest.y, dest.width, dest.height,
                                           cairo_image_surface_get_width(impl_->surface),
                                           cairo_image_surface_get_height(impl_->surface));
    }
    if (!pattern) {
        pattern = cairo_pattern_create_for_surface(picture);
        cairo_pattern_set_matrix(pattern, &m);
        cairo_pattern_set_filter(pattern, filterOf(texture));
        cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
    }
    impl_->paintPattern(pattern, dest, tint, maskTint);
    cairo_pattern_destroy(pattern);
    if (temporary) cairo_surface_destroy(temporary);
}

void Painter2D::drawTiled(const Texture& texture, const Rect& source, const Rect& dest, Vector2 tileSize,
                          Color tint) {
    if (tileSize.x <= 0 || tileSize.y <= 0 || source.width <= 0 || source.height <= 0) return;
    if (tint.a <= 0 || dest.width == 0 || dest.height == 0) return;
    bool maskTint = false;
    cairo_surface_t* temporary = nullptr;
    cairo_surface_t* picture = impl_->pictureOf(texture, tint, maskTint, temporary);
    if (!picture) return;
    // The tile is the source rectangle alone, repeated.
    const double top = texture.height() - (source.y + source.height);
    cairo_surface_t* tile =
        cairo_surface_create_for_rectangle(picture, source.x, top, source.width, source.height);
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(tile);
    const Rect one{dest.x, dest.y, tileSize.x, tileSize.y};
    const cairo_matrix_t m =
        sourceMatrix({0, 0, source.width, source.height}, one, static_cast<int>(source.height));
    cairo_pattern_set_matrix(pattern, &m);
    cairo_pattern_set_filter(pattern, filterOf(texture));
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
    impl_->paintPattern(pattern, dest, tint, maskTint);
    cairo_pattern_destroy(pattern);
    cairo_surface_destroy(tile);
    if (temporary) cairo_surface_destroy(temporary);
}

namespace {
void selectFont(cairo_t* cr, const TextStyle& style) {
    if (cairo_font_face_t* face = detail::fontFace(style.family, style.bold, style.italic))
        cairo_set_font_face(cr, face);
    cairo_set_font_size(cr, style.size);
}

double advance(cairo_t* cr, const std::string& text) {
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    return e.x_advance;
}

// Greedy breaking at spaces; explicit line breaks always break. The lines are written to the
// front of `lines`, whose strings are reused (so a frame of labels allocates nothing once they
// have grown); returns their count.
size_t layoutLines(cairo_t* cr, std::string_view text, double width, bool wrap,
                   std::vector<std::string>& lines) {
    thread_local std::string candidate;
    size_t count = 0;
    auto next = [&]() -> std::string& {
        if (count == lines.size()) lines.emplace_back();
        return lines[count++];
    };
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view paragraph = text.substr(start, end - start);
        if (!wrap) {
            next().assign(paragraph);
        } else {
            std::string* line = &next();
            line->clear();
            size_t i = 0;
            bool any = false;
            while (i <= paragraph.size()) {
                size_t space = paragraph.find(' ', i);
                if (space == std::string_view::npos) space = paragraph.size();
                const std::string_view word = paragraph.substr(i, space - i);
                candidate.assign(line->empty() && !any ? std::string_view() : std::string_view(*line));
                if (!line->empty() || any) candidate += ' ';
                candidate += word;
                if (any && advance(cr, candidate) > width) {
                    line = &next(); // the line before is done
                    line->assign(word);
                } else {
                    line->assign(candidate);
                }
                any = true;
                i = space + 1;
            }
        }
        start = end + 1;
    }
    return count;
}
// Turned text is drawn at the nearest quarter degree: cairo keeps the glyphs it made for each
// angle, and a text turning a little in every picture (a compass card, a pitch ladder in a bank)
// would otherwise have all of them made again each time, several times the cost of drawing them.
// The quarter degree moves a glyph at most a tenth of a pixel across a label.
void snapRotation(cairo_t* cr) {
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    const double sx = std::hypot(m.xx, m.yx), sy = std::hypot(m.xy, m.yy);
    if (sx <= 0 || sy <= 0 || m.yx == 0) return;
    const double c = m.xx / sx, s = m.yx / sx;
    // Only a turn with scales (no shear, no mirror) is snapped, within what widget transforms
    // made of 32-bit floats carry.
    if (std::fabs(m.xy / sy + s) > 1e-3 || std::fabs(m.yy / sy - c) > 1e-3) return;
    constexpr double Step = 3.14159265358979323846 / 720;
    const double angle = std::round(std::atan2(s, c) / Step) * Step;
    // The scales too, to a 4096th: a transform composed of 32-bit floats varies in its last bits.
    auto snap = [](double v) { return std::round(v * 4096) / 4096; };
    cairo_matrix_t snapped;
    cairo_matrix_init(&snapped, snap(sx) * std::cos(angle), snap(sx) * std::sin(angle),
                      -snap(sy) * std::sin(angle), snap(sy) * std::cos(angle), m.x0, m.y0);
    cairo_set_matrix(cr, &snapped);
}

} // namespace

namespace {
// The lines of a text in a box of that width, in the font already selected; with dropOverflowing,
// the lines that do not fit whole in `height` left out (the first always stays, clipped, so a box
// a little too low for its font still says something).
struct LaidOutText {
    std::span<const std::string> lines; // in a buffer kept for the thread's next text
    cairo_font_extents_t font{};
    double lineHeight = 0;
    double widest = 0;
};

LaidOutText layOut(cairo_t* cr, std::string_view text, double width, double height, const TextStyle& style,
                   bool dropOverflowing, bool measureWidest = true) {
    LaidOutText t;
    cairo_font_extents(cr, &t.font);
    t.lineHeight = t.font.height * style.lineSpacing;
    thread_local std::vector<std::string> lines; // kept: see layoutLines
    size_t count = layoutLines(cr, text, width, style.wrap, lines);
    if (dropOverflowing) {
        const size_t fit =
            static_cast<size_t>(std::max(0.0, std::floor((height + 0.01 * t.lineHeight) / t.lineHeight)));
        if (count > fit) count = std::max<size_t>(fit, 1);
    }
    t.lines = std::span<const std::string>(lines.data(), count);
    if (measureWidest)
        for (const std::string& line : t.lines) t.widest = std::max(t.widest, advance(cr, line));
    return t;
}
} // namespace

void Painter2D::drawText(std::string_view text, const Rect& box, const TextStyle& style) {
    if (text.empty() || style.color.a <= 0 || style.size <= 0 || box.width <= 0 || box.height <= 0) return;
    cairo_t* cr = impl_->cr;
    cairo_save(cr);
    impl_->snapStraightEdges(true); // the box's edges; glyphs stay smooth whatever this says
    cairo_rectangle(cr, box.x, box.y, box.width, box.height);
    cairo_clip(cr);
    // Text runs in a frame with y down from the box's top left corner.
    cairo_matrix_t flip;
    cairo_matrix_init(&flip, 1, 0, 0, -1, box.x, box.yMax());
    cairo_transform(cr, &flip);
    snapRotation(cr);
    selectFont(cr, style);
    const LaidOutText t = layOut(cr, text, box.width, box.height, style, style.dropOverflowing, false);
    const double blockHeight = t.lineHeight * static_cast<double>(t.lines.size());
    double y =
        (box.height - blockHeight) * style.alignY + (t.lineHeight - t.font.height) * 0.5 + t.font.ascent;
    cairo_set_source_rgba(cr, style.color.r, style.color.g, style.color.b, style.color.a);
    for (const std::string& line : t.lines) {
        const double x = (box.width - advance(cr, line)) * style.alignX;
        cairo_move_to(cr, x, y);
        cairo_show_text(cr, line.c_str());
        y += t.lineHeight;
    }
    cairo_restore(cr);
}

Rect Painter2D::textBlock(std::string_view text, const Rect& box, const TextStyle& style) {
    if (text.empty() || style.size <= 0) return {box.center().x, box.center().y, 0, 0};
    cairo_t* cr = impl_->cr;
    cairo_save(cr);
    cairo_identity_matrix(cr);
    selectFont(cr, style);
    const LaidOutText t = layOut(cr, text, box.width, box.height, style, style.dropOverflowing);
    cairo_restore(cr);
    const double w = std::min<double>(t.widest, box.width);
    const double h = std::min<double>(t.lineHeight * static_cast<double>(t.lines.size()), box.height);
    // y up: alignY 0 puts the block at the box's top.
    const double x = box.x + (box.width - w) * style.alignX;
    const double y = box.yMax() - h - (box.height - h) * style.alignY;
    return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h)};
}

bool Painter2D::textFits(std::string_view text, Vector2 boxSize, const TextStyle& style) {
    if (text.empty() || style.size <= 0) return true;
    cairo_t* cr = impl_->cr;
    cairo_save(cr);
    cairo_identity_matrix(cr);
    selectFont(cr, style);
    const LaidOutText t = layOut(cr, text, boxSize.x, boxSize.y, style, false); // every line it needs
    cairo_restore(cr);
    // Half a pixel of slack each way: a line that fits as drawn is not clipped by rounding.
    return t.widest <= boxSize.x + 0.5 &&
           t.lineHeight * static_cast<double>(t.lines.size()) <= boxSize.y + 0.5;
}

Vector2 Painter2D::measureText(std::string_view text, const TextStyle& style) {
    cairo_t* cr = impl_->cr;
    cairo_save(cr);
    cairo_identity_matrix(cr);
    selectFont(cr, style);
    cairo_font_extents_t font;
    cairo_font_extents(cr, &font);
    const double width = advance(cr, std::string(text));
    cairo_restore(cr);
    return {static_cast<float>(width), static_cast<float>(font.height)};
}

void Painter2D::pushClip(std::span<const Vector2> polygon) {
    cairo_t* cr = impl_->cr;
    cairo_save(cr);
    ++impl_->clipDepth;
    // A polygon of straight edges only (a bar filled along its length) is snapped as rectangles are.
    bool straight = true;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const Vector2 a = polygon[i], b = polygon[(i + 1) % polygon.size()];
        straight = straight && (a.x == b.x || a.y == b.y);
    }
    impl_->snapStraightEdges(straight);
    if (polygon.empty()) {
        cairo_rectangle(cr, 0, 0, 0, 0);
    } else {
        cairo_move_to(cr, polygon[0].x, polygon[0].y);
        for (size_t i = 1; i < polygon.size(); ++i) cairo_line_to(cr, polygon[i].x, polygon[i].y);
        cairo_close_path(cr);
    }
    cairo_clip(cr);
}

void Painter2D::pushClipRect(const Rect& rect) {
    const Vector2 corners[] = {rect.min(), {rect.xMax(), rect.y}, rect.max(), {rect.x, rect.yMax()}};
    pushClip(corners);
}

void Painter2D::popClip() {
    if (impl_->clipDepth == 0) return;
    --impl_->clipDepth;
    cairo_restore(impl_->cr);
    impl_->applyTransform(); // the transform may have changed since the clip was pushed
}

} // namespace engine
