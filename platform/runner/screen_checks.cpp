/*
 * Checks the screen a script has brought about: texts readable, controls kept apart, 3-D meshes
 * clear of them and lit well enough. The pixel checks compare a picture with the thing in question
 * to one without it, and take the pixels that differ as what it drew. For that they change live
 * colours or enabled flags and put them back before returning. Other checks compare widgets' boxes
 * in pixels, counted from the top row. The command table at the end joins the findings into one
 * message, an empty one meaning success.
 */
#include "runner/screen_checks.h"

#include "ads/banner_layout.h"
#include "engine/core/portable/float_chars.h"
#include "engine/engine.h"
#include "render/camera.h"
#include "render/painter.h"
#include "render/render_texture.h"
#include "render/renderers/mesh_renderer.h"
#include "render/renderers/skinned_mesh_renderer.h"
#include "runner/script.h"
#include "runner/script_values.h"
#include "ui/drawing/canvas_drawing.h"
#include "ui/layout/canvas.h"
#include "ui/layout/hit_test.h"
#include "ui/layout/rect_transform.h"
#include "ui/layout/screen_point.h"
#include "ui/touch/key_hold_area.h"
#include "ui/touch/on_screen_joystick.h"
#include "ui/touch/touch_look_area.h"
#include "ui/widgets/button.h"
#include "ui/widgets/image.h"
#include "ui/widgets/text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <optional>

namespace engine::runner {

namespace {
// The failure message in readabilityProblems spells out 4.5:1 itself, so a new limit needs both
// changed.
constexpr float kMinContrast = 4.5f;
constexpr int kButtonMargin = 4; // pixels between a label's ink and its button's edge
// In steps of 255 this is 20.4, so a channel has to move by 21 to count.
constexpr float kInk = 0.08f;    // a channel's change that counts as drawn

std::string pathOf(const GameObject& object) {
    std::string path = object.name();
    for (const Transform* t = object.transform().parent(); t; t = t->parent())
        path = t->gameObject()->name() + "/" + path;
    return path;
}

// Rounds for messages only; the checks compare the full value, so a contrast of 4.497 fails and is
// still shown as 4.50.
std::string figure(float v) {
    char text[16];
    const int n = std::snprintf(text, sizeof text, "%.2f", static_cast<double>(v));
    return std::string(text, static_cast<size_t>(std::max(n, 0)));
}

// The screen's picture as drawn now: the cameras' views (drawing on for the moment) and the
// overlay canvases; or the canvases alone over views drawn before.
struct Picture {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels; // ARGB, top row first

    static Picture views() {
        Picture p;
        p.width = std::max(Screen::width, 1);
        p.height = std::max(Screen::height, 1);
        RenderTexture surface(p.width, p.height);
        // The switch is static, so the run's own setting is put back after this one picture.
        const bool was = Camera::drawing();
        Camera::setDrawing(true);
        drawScreenViews(surface);
        Camera::setDrawing(was);
        p.take(surface);
        return p;
    }
    static Picture draw() { return views().withOverlays(); }
    // Starts from a copy of these pixels and leaves them as they are, so one set of views can
    // carry overlays drawn many times over.
    Picture withOverlays() const {
        RenderTexture surface(width, height);
        std::copy(pixels.begin(), pixels.end(), surface.pixels());
        surface.markDrawn();
        drawScreenOverlays(surface);
        Picture p;
        p.width = width;
        p.height = height;
        p.take(surface);
        return p;
    }
    // width and height have to be set first and match the surface, since they decide how many
    // pixels are read.
    void take(const RenderTexture& surface) {
        const uint32_t* px = surface.pixelsIfAny();
        pixels.assign(px, px + static_cast<size_t>(width) * static_cast<size_t>(height));
    }
    // x and y are not checked, so callers keep them inside the picture. 0xff336699 gives 0.2, 0.4,
    // 0.6; the stored alpha is dropped for 1.
    Color at(int x, int y) const {
        const uint32_t v =
            pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
        return {((v >> 16) & 0xff) / 255.0f, ((v >> 8) & 0xff) / 255.0f, (v & 0xff) / 255.0f, 1};
    }
};

// Undoes the sRGB curve, since contrast is a matter of light and not of stored values: 0.5 becomes
// about 0.214.
float channelLinear(float c) {
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}
float luminance(Color c) {
    return 0.2126f * channelLinear(c.r) + 0.7152f * channelLinear(c.g) + 0.0722f * channelLinear(c.b);
}
// The larger luminance goes on top, so the order of the colours does not matter. The result runs
// from 1 for equal colours to 1.05 / 0.05 = 21 for black on white.
float contrast(Color a, Color b) {
    const float la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}
float difference(Color a, Color b) {
    return std::max({std::fabs(a.r - b.r), std::fabs(a.g - b.g), std::fabs(a.b - b.b)});
}

struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0; // x1, y1 past the end; top row 0
    // A box turned inside out counts as empty too; boxOf returns one for a widget beyond the
    // screen's edge, and the ink box in readabilityProblems starts as one.
    bool empty() const { return x1 <= x0 || y1 <= y0; }
};

// The widget's rectangle on the screen's pixels (top row 0), clamped to the screen.
std::optional<PixelBox> boxOf(const GameObject& object, int width, int height) {
    const RectTransform* rt = object.getComponent<RectTransform>();
    if (!rt) return std::nullopt;
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    for (const Vector3& c : rt->worldCorners()) {
        const Vector2 s = screenPointFromCanvas({c.x, c.y});
        minX = std::min(minX, s.x);
        maxX = std::max(maxX, s.x);
        // Screen points count y upwards, pixels count rows downwards: at a height of 100, y 90
        // becomes row 10.
        minY = std::min(minY, static_cast<float>(height) - s.y);
        maxY = std::max(maxY, static_cast<float>(height) - s.y);
    }
    // Rounded outwards so that partly covered pixels belong: 10.2 to 20.1 becomes 10 up to, but
    // not including, 21.
    PixelBox b{std::max(0, static_cast<int>(std::floor(minX))),
               std::max(0, static_cast<int>(std::floor(minY))),
               std::min(width, static_cast<int>(std::ceil(maxX))),
               std::min(height, static_cast<int>(std::ceil(maxY)))};
    return b;
}

// Ends are exclusive, so boxes that share an edge, such as 0 to 10 and 10 to 20, do not overlap.
// Empty boxes must be sorted out beforehand, as one lying inside another box would still pass.
bool overlap(const PixelBox& a, const PixelBox& b) {
    return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

// The nearest canvas above decides, through its root; a nested canvas's own render mode is not
// looked at. Outside a canvas the answer is false.
bool onOverlay(const GameObject& object) {
    for (const Transform* t = &object.transform(); t; t = t->parent())
        if (const Canvas* c = t->gameObject()->getComponent<Canvas>())
            return c->rootCanvas() && c->rootCanvas()->renderMode == RenderMode::ScreenSpaceOverlay &&
                   c->rootCanvas()->enabled();
    return false;
}

// The button a text labels: its own object's or its parent's, whose rectangle holds it.
const GameObject* labelledButton(const GameObject& text) {
    for (const GameObject* o = &text; o;
         o = o->transform().parent() ? o->transform().parent()->gameObject() : nullptr) {
        if (o->getComponent<Button>()) return o;
        if (o != &text) break; // the parent only
    }
    return nullptr;
}

// A text under a modal layer (a dialog's tap blocker dimming the screen behind it) is not there
// to be read: the widget a tap at its middle reaches is a picture of its own over it.
bool underModalLayer(const GameObject& text) {
    const std::optional<Vector2> centre = widgetCentre(text);
    if (!centre) return false;
    const GameObject* top = topmostWidgetAt(*centre);
    if (!top) return false;
    if (isUnder(text, *top)) return false; // its own button or panel
    const Image* image = top->getComponent<Image>();
    return image && image->color.a >= 0.3f;
}

// A widget behind another's picture (a dialog and its tap blocker, clear or dimming) is not in
// use while that is up: a tap at its middle reaches something that is neither it, nor above it,
// nor under it.
bool behindAnother(const GameObject& widget) {
    const std::optional<Vector2> centre = widgetCentre(widget);
    if (!centre) return false;
    const GameObject* top = topmostWidgetAt(*centre);
    return top && !isUnder(widget, *top) && !isUnder(*top, widget);
}

float scaleOf(const GameObject& object) {
    for (const Transform* t = &object.transform(); t; t = t->parent())
        if (const Canvas* c = t->gameObject()->getComponent<Canvas>())
            if (const Canvas* root = c->rootCanvas()) return root->scaleFactor;
    return 1;
}
// The banners on the screen: a phone draws them over the game, so what lies under them is
// neither seen nor tapped.
struct Banner {
    std::string name; // "320x50 top"
    PixelBox box;
};
std::vector<Banner> shownBanners(int width, int height) {
    std::vector<Banner> out;
    for (const ads::AdSimulator::ShownBanner& b : ads::AdSimulator::shownBanners()) {
        // Unlike in boxOf nothing is flipped, so the rectangle's y is taken as rows from the top.
        // It is not clamped to the screen either.
        const Rect r = ads::bannerRect(b.size, b.position, width, height);
        out.push_back({ads::describeBanner(b.size, b.position),
                       {static_cast<int>(std::floor(r.x)), static_cast<int>(std::floor(r.y)),
                        static_cast<int>(std::ceil(r.xMax())), static_cast<int>(std::ceil(r.yMax()))}});
    }
    return out;
}
// Searches from the back, so of two banners over the box the later in the list is named. The
// pointer leads into `banners` and is good only while that vector is.
const Banner* bannerOver(const std::vector<Banner>& banners, const PixelBox& box) {
    for (auto b = banners.rbegin(); b != banners.rend(); ++b)
        if (overlap(b->box, box)) return &*b;
    return nullptr;
}
} // namespace

// Finds a text's own pixels by drawing the overlays once with the candidate texts clear and once
// more with that text shown, over the same camera views. From those pixels and the widget's
// measures it judges banners, contrast, clipping, height and the gap to a button's edge, so one
// text can bring several problems. A minTextPixels of 0 switches the height check off.
std::vector<std::string> readabilityProblems(float minTextPixels) {
    std::vector<std::string> problems;
    World* world = World::current();
    if (!world) return problems;
    std::vector<Text*> texts;
    world->forEach<Text>([&](Text& t) {
        if (t.enabled() && !t.text.empty() && t.color.a > 0.05f && onOverlay(*t.gameObject()))
            texts.push_back(&t);
    });
    // Each text drawn alone over the rest of the screen: its own glyphs, wherever something
    // translucent lies over them, and none where something opaque does. A text without its
    // glyphs (clear) keeps its backdrop, which is behind it.
    const Picture views = Picture::views();
    // Holds the real colours in the order of `texts` until the loop after the checks puts them
    // back. A return added in between would leave the texts clear.
    std::vector<Color> colours;
    for (Text* t : texts) {
        colours.push_back(t->color);
        t->color.a = 0;
    }
    const Picture bare = views.withOverlays();

    const std::vector<Banner> banners = shownBanners(bare.width, bare.height);

    RenderTexture scratch(1, 1);
    Painter2D measure(scratch);
    for (size_t i = 0; i < texts.size(); ++i) {
        Text* t = texts[i];
        const GameObject& object = *t->gameObject();
        const std::string name = pathOf(object);
        const std::optional<PixelBox> box = boxOf(object, bare.width, bare.height);
        if (!box || box->empty() || underModalLayer(object)) continue;
        // Just this text is shown for one drawing and cleared again before the next one's turn, so
        // the difference from `bare` is its glyphs alone.
        t->color = colours[i];
        const Picture alone = views.withOverlays();
        t->color.a = 0;
        float most = 0;
        for (int y = box->y0; y < box->y1; ++y)
            for (int x = box->x0; x < box->x1; ++x)
                most = std::max(most, difference(alone.at(x, y), bare.at(x, y)));
        // The glyphs' core, the pixels the text changed most; the ink, all it changed.
        std::vector<float> ratios;
        // Starts inside out, so the first inked pixel sets it: in a box from 10 to 50, x0 starts
        // at 50 and x1 at 10, and a pixel at 20 makes them 20 and 21.
        PixelBox ink{box->x1, box->y1, box->x0, box->y0};
        for (int y = box->y0; y < box->y1 && most > kInk; ++y)
            for (int x = box->x0; x < box->x1; ++x) {
                const float d = difference(alone.at(x, y), bare.at(x, y));
                if (d > kInk)
                    ink = {std::min(ink.x0, x), std::min(ink.y0, y), std::max(ink.x1, x + 1),
                           std::max(ink.y1, y + 1)};
                // Softened glyph edges are blended with the backdrop and would pull the contrast
                // down: with a strongest change of 0.8, only pixels changed by at least 0.56 are
                // used.
                if (d >= 0.7f * most) ratios.push_back(contrast(alone.at(x, y), bare.at(x, y)));
            }
        if (ratios.empty()) continue; // covered by something drawn over it, or off the screen
        // The ink is tested, not the widget's box, so empty space under a banner is no problem.
        if (const Banner* b = bannerOver(banners, ink); b && !behindAnother(object))
            problems.push_back(name + " \"" + t->text + "\": under the " + b->name + " banner");
        // The weakest fifth of the glyphs' core: a text is as readable as its faintest strokes.
        std::nth_element(ratios.begin(), ratios.begin() + static_cast<std::ptrdiff_t>(ratios.size() / 5),
                         ratios.end());
        // With 50 ratios this is index 10, the eleventh lowest; with fewer than five it is the
        // lowest. nth_element puts just this one in its sorted place, which is enough as no other
        // is read.
        const float ratio = ratios[ratios.size() / 5];
        if (ratio < kMinContrast)
            problems.push_back(name + " \"" + t->text + "\": contrast " + figure(ratio) +
                               ":1, less than 4.5:1");
        const Rect rect = RectTransform::of(*t->gameObject()).rect();
        if (!measure.textFits(t->text, {rect.width, rect.height}, textStyleOf(*t)))
            problems.push_back(name + " \"" + t->text + "\": clipped, it does not fit its " +
                               figure(rect.width) + " x " + figure(rect.height) + " box");
        // A font size of 14 at a scale of 1.5 is 21 pixels. The 0.01 keeps a rounding error from
        // failing a text exactly at the limit.
        const float pixelsHigh = static_cast<float>(t->fontSize) * scaleOf(object);
        if (minTextPixels > 0 && pixelsHigh + 0.01f < minTextPixels)
            problems.push_back(name + " \"" + t->text + "\": " + figure(pixelsHigh) +
                               " pixels high, less than " + figure(minTextPixels));
        if (const GameObject* button = labelledButton(object); button && !ink.empty())
            if (const std::optional<PixelBox> edge = boxOf(*button, bare.width, bare.height)) {
                // The smallest of the four gaps from ink to edge: ink from 12 to 88 in a button
                // from 10 to 90 leaves 2 at the sides. It is negative when the ink sticks out,
                // which the message shows as 0.
                const int room =
                    std::min({ink.x0 - edge->x0, edge->x1 - ink.x1, ink.y0 - edge->y0, edge->y1 - ink.y1});
                if (room < kButtonMargin)
                    problems.push_back(name + " \"" + t->text + "\": " + std::to_string(std::max(room, 0)) +
                                       " pixels from its button's edge, less than " +
                                       std::to_string(kButtonMargin));
            }
    }
    for (size_t i = 0; i < texts.size(); ++i) texts[i]->color = colours[i];

    // A button a banner lies over, even in part, has its taps there reach the ad.
    if (!banners.empty())
        world->forEach<Button>([&](Button& button) {
            const GameObject& object = *button.gameObject();
            if (!button.enabled() || !object.activeInHierarchy() || !onOverlay(object) ||
                behindAnother(object))
                return;
            // The whole box counts here and not the ink of a label, since a tap may land anywhere
            // on it.
            const std::optional<PixelBox> box = boxOf(object, bare.width, bare.height);
            if (!box || box->empty()) return;
            if (const Banner* b = bannerOver(banners, *box))
                problems.push_back(pathOf(object) + ": under the " + b->name + " banner");
        });
    return problems;
}

namespace {
// The picture drawn by `draw` with the meshes under `meshes` hidden for the moment.
Picture withoutMeshes(GameObject& meshes, Picture (*draw)()) {
    // Only renderers that are enabled now are remembered, so those already off are not switched on
    // afterwards.
    std::vector<Behaviour*> hidden;
    for (MeshRenderer* m : meshes.getComponentsInChildren<MeshRenderer>())
        if (m->enabled()) hidden.push_back(m);
    for (SkinnedMeshRenderer* m : meshes.getComponentsInChildren<SkinnedMeshRenderer>())
        if (m->enabled()) hidden.push_back(m);
    for (Behaviour* b : hidden) b->setEnabled(false);
    Picture without = draw();
    for (Behaviour* b : hidden) b->setEnabled(true);
    return without;
}

// Luma as the screen shows it (Rec. 709 weights on the drawn values).
float luma(Color c) {
    // The channels are not made linear as in luminance, so a grey of 0.5 stays 0.5 and does not
    // become 0.214.
    return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
}
} // namespace

// Counts, for each control, the mesh pixels in its box grown by the margin, then compares the
// controls' boxes with one another. Both pictures include the overlays, so a mesh hidden behind an
// opaque control changes no pixel and is not counted.
std::vector<std::string> overlapProblems(GameObject& meshes, GameObject& controls, int margin) {
    std::vector<std::string> problems;
    const Picture with = Picture::draw();
    const Picture without = withoutMeshes(meshes, &Picture::draw);

    // The controls a thumb presses: buttons, held areas, the stick (not the aiming area, which
    // lies under everything by design).
    std::vector<std::pair<std::string, PixelBox>> boxes;
    std::function<void(GameObject&)> walk = [&](GameObject& o) {
        if (!o.activeInHierarchy()) return;
        if (o.getComponent<Button>() || o.getComponent<KeyHoldArea>() || o.getComponent<OnScreenJoystick>())
            if (auto b = boxOf(o, with.width, with.height); b && !b->empty())
                boxes.emplace_back(pathOf(o), *b);
        for (int i = 0; i < o.transform().childCount(); ++i) walk(*o.transform().child(i)->gameObject());
    };
    walk(controls);
    const int m = std::max(margin, 0);
    for (const auto& [name, b] : boxes) {
        int covered = 0;
        // Clamped because Picture::at does not check: a margin of 8 round a box from 5 to 40
        // covers 0 to 48.
        for (int y = std::max(b.y0 - m, 0); y < std::min(b.y1 + m, with.height); ++y)
            for (int x = std::max(b.x0 - m, 0); x < std::min(b.x1 + m, with.width); ++x)
                if (difference(with.at(x, y), without.at(x, y)) > kInk) ++covered;
        if (covered > 0)
            problems.push_back(name + ": " + std::to_string(covered) + " pixels of " + pathOf(meshes) +
                               " drawn over it" +
                               (m > 0 ? " or within " + std::to_string(m) + " pixels of it" : ""));
    }
    // j starts past i, so each pair is tested once and no control against itself. A control nested
    // inside another is compared with it too.
    for (size_t i = 0; i < boxes.size(); ++i)
        for (size_t j = i + 1; j < boxes.size(); ++j)
            if (overlap(boxes[i].second, boxes[j].second))
                problems.push_back(boxes[i].first + " and " + boxes[j].first + " overlap");
    return problems;
}

// Works on rectangles alone and draws nothing, so widgets can clash where their visible pixels do
// not touch. The two subtrees should be separate: a widget found in both would overlap itself.
std::vector<std::string> clashProblems(GameObject& first, GameObject& second) {
    const int width = Screen::width, height = Screen::height;
    // What each draws: its shown images and texts, by their rectangles.
    auto drawn = [&](GameObject& root) {
        std::vector<std::pair<std::string, PixelBox>> boxes;
        std::function<void(GameObject&)> walk = [&](GameObject& o) {
            if (!o.activeInHierarchy()) return;
            const Image* image = o.getComponent<Image>();
            const Text* text = o.getComponent<Text>();
            if ((image && image->enabled() && image->color.a > 0) ||
                (text && text->enabled() && !text->text.empty()))
                if (auto b = boxOf(o, width, height); b && !b->empty()) boxes.emplace_back(pathOf(o), *b);
            for (int i = 0; i < o.transform().childCount(); ++i) walk(*o.transform().child(i)->gameObject());
        };
        walk(root);
        return boxes;
    };
    std::vector<std::string> problems;
    const auto a = drawn(first), b = drawn(second);
    for (const auto& [nameA, boxA] : a)
        for (const auto& [nameB, boxB] : b)
            if (overlap(boxA, boxB)) problems.push_back(nameA + " and " + nameB + " overlap");
    return problems;
}

// Takes the pixels that change when the meshes are hidden as theirs, then judges their mean luma
// and the spread between the dark and the bright ones.
std::vector<std::string> shadingProblems(GameObject& meshes, float minMean, float minSpread) {
    // The 3-D view alone: the HUD drawn over the arms is not their look.
    const Picture with = Picture::views();
    const Picture without = withoutMeshes(meshes, &Picture::views);
    std::vector<float> lumas;
    double sum = 0;
    for (int y = 0; y < with.height; ++y)
        for (int x = 0; x < with.width; ++x)
            if (difference(with.at(x, y), without.at(x, y)) > kInk) {
                lumas.push_back(luma(with.at(x, y)));
                sum += lumas.back();
            }
    const std::string name = pathOf(meshes);
    // Leaves before the mean would divide by zero and the sorted list be indexed while empty.
    if (lumas.empty()) return {name + ": draws no pixel"};
    std::vector<std::string> problems;
    const float mean = static_cast<float>(sum / static_cast<double>(lumas.size()));
    if (mean < minMean)
        problems.push_back(name + ": mean luma " + figure(mean) + " over its " +
                           std::to_string(lumas.size()) + " pixels, less than " + figure(minMean));
    std::sort(lumas.begin(), lumas.end());
    // A tenth is cut at both ends so that a few stray pixels do not make a spread: of 100 lumas
    // these are indexes 10 and 89. With fewer than ten nothing is cut.
    const float dark = lumas[lumas.size() / 10], bright = lumas[lumas.size() - 1 - lumas.size() / 10];
    if (bright - dark < minSpread)
        problems.push_back(name + ": luma " + figure(dark) + " to " + figure(bright) +
                           " from its darkest tenth to its brightest, a spread less than " +
                           figure(minSpread));
    return problems;
}

namespace {
// The whole token must be a number, so "12px" gives nothing. A minus sign is accepted, so a
// command that needs a range tests it itself.
std::optional<int> wholeNumber(const Token& t) {
    int v = 0;
    const auto r = std::from_chars(t.text.data(), t.text.data() + t.text.size(), v);
    if (r.ec != std::errc() || r.ptr != t.text.data() + t.text.size()) return std::nullopt;
    return v;
}

std::optional<float> fraction(const Token& t) {
    float v = 0;
    const auto r = fromChars(t.text.data(), t.text.data() + t.text.size(), v);
    if (r.ec != std::errc() || r.ptr != t.text.data() + t.text.size() || v < 0 || v > 1) return std::nullopt;
    return v;
}

std::string listed(const std::vector<std::string>& problems) {
    if (problems.empty()) return {};
    std::string out =
        std::to_string(problems.size()) + (problems.size() == 1 ? " problem" : " problems") + ":";
    for (const std::string& p : problems) out += "\n  " + p;
    return out;
}
} // namespace

// Each entry holds a name, the least and most arguments, the usage line, a check of the arguments
// and the action. The actions read optionals without testing them, so the check must have passed
// first. The table is built on the first call and kept, so the reference stays valid.
const std::vector<ScriptHost::Command>& screenCheckCommands() {
    static const std::vector<ScriptHost::Command> commands = {
        {"screen-size", 2, 2, "screen-size W H",
         [](const std::vector<Token>& args) {
             for (const Token& a : args)
                 if (auto v = wholeNumber(a); !v || *v < 64 || *v > 8192)
                     return std::string("expected a size of 64 to 8192 pixels, got ") + a.text;
             return std::string();
         },
         [](const std::vector<Token>& args) {
             Screen::width = *wholeNumber(args[0]);
             Screen::height = *wholeNumber(args[1]);
             // Comes after both sizes are set, so canvases are fitted to the new screen and not to
             // a mix of old and new.
             Canvas::fitAllToScreen();
             return std::string();
         }},
        {"expect-readable", 0, 1, "expect-readable [MINPX]",
         [](const std::vector<Token>& args) {
             if (!args.empty() && !wholeNumber(args[0]))
                 return "expected a whole number of pixels, got " + args[0].text;
             return std::string();
         },
         [](const std::vector<Token>& args) {
             return listed(
                 readabilityProblems(args.empty() ? 0.0f : static_cast<float>(*wholeNumber(args[0]))));
         }},
        {"expect-apart", 2, 3, "expect-apart PATH CONTROLS [MARGIN]",
         [](const std::vector<Token>& args) {
             if (args.size() == 3)
                 if (auto v = wholeNumber(args[2]); !v || *v < 0 || *v > 256)
                     return "expected a margin of 0 to 256 pixels, got " + args[2].text;
             return std::string();
         },
         [](const std::vector<Token>& args) {
             GameObject* meshes = objectAt(args[0].text);
             GameObject* controls = objectAt(args[1].text);
             if (!meshes || !controls) return "no object at " + (meshes ? args[1].text : args[0].text);
             return listed(overlapProblems(*meshes, *controls, args.size() == 3 ? *wholeNumber(args[2]) : 0));
         }},
        {"expect-clear", 2, 2, "expect-clear PATH OTHER",
         [](const std::vector<Token>&) { return std::string(); },
         [](const std::vector<Token>& args) {
             GameObject* first = objectAt(args[0].text);
             GameObject* second = objectAt(args[1].text);
             if (!first || !second) return "no object at " + (first ? args[1].text : args[0].text);
             return listed(clashProblems(*first, *second));
         }},
        {"expect-lit", 3, 3, "expect-lit PATH MEAN SPREAD",
         [](const std::vector<Token>& args) {
             for (size_t i = 1; i < 3; ++i)
                 if (!fraction(args[i])) return "expected a luma of 0 to 1, got " + args[i].text;
             return std::string();
         },
         [](const std::vector<Token>& args) {
             GameObject* meshes = objectAt(args[0].text);
             if (!meshes) return "no object at " + args[0].text;
             return listed(shadingProblems(*meshes, *fraction(args[1]), *fraction(args[2])));
         }},
    };
    return commands;
}

} // namespace engine::runner
