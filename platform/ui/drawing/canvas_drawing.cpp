/*
 * Draws trees of widgets into a RenderTexture and decides the order in which cameras and canvases
 * reach the screen. Screen drawing clears the surface, renders the cameras by depth and then puts
 * the overlay canvases on top. Canvases tied to a camera are drawn by a function registered with
 * Camera instead. Both kinds end in drawCanvas, which works out the mapping from canvas units to
 * pixels and walks the tree from parent to child.
 */
#include "ui/drawing/canvas_drawing.h"

#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/world/world.h"
#include "render/camera.h"
#include "render/painter.h"
#include "render/render_texture.h"
#include "ui/drawing/image_fill.h"
#include "ui/layout/canvas.h"
#include "ui/layout/rect_transform.h"
#include "ui/widgets/button.h"
#include "ui/widgets/image.h"
#include "ui/widgets/raw_image.h"
#include "ui/widgets/rect_mask_2d.h"
#include "ui/widgets/text.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {

// Greyed like a disabled control: what a button that cannot be pressed does to its picture.
constexpr Color disabledTint{0.78f, 0.78f, 0.78f, 0.5f};

// Takes world positions into the canvas's own plane, drops their depth and maps the rest to
// pixels. It only points at the canvas's transform, so it must not outlive the drawing of that
// canvas.
struct CanvasFrame {
    const Transform* canvas;
    Affine2D canvasToPixels;

    Vector2 toPixels(Vector3 world) const {
        const Vector3 local = canvas->InverseTransformPoint(world);
        return canvasToPixels.apply({local.x, local.y});
    }
    // The widget's own frame (y up, its pivot at the origin) to the surface's pixels.
    Affine2D of(const Transform& widget) const {
        // Where the origin and the two unit points land fixes the whole affine map, so the
        // widget's rotation and scale, and those of its parents, are carried along.
        return Affine2D::fromPoints(toPixels(widget.TransformPoint({0, 0, 0})),
                                    toPixels(widget.TransformPoint({1, 0, 0})),
                                    toPixels(widget.TransformPoint({0, 1, 0})));
    }
};

} // namespace

TextStyle textStyleOf(const Text& text) {
    TextStyle style;
    textStyleOf(text, style);
    return style;
}

// Overwrites a style the caller may keep and reuse; a TextStyle member that is not assigned here
// would carry over from the text drawn before.
void textStyleOf(const Text& text, TextStyle& style) {
    style.family = text.font;
    style.size = static_cast<float>(text.fontSize);
    style.bold = text.fontStyle == FontStyle::Bold || text.fontStyle == FontStyle::BoldAndItalic;
    style.italic = text.fontStyle == FontStyle::Italic || text.fontStyle == FontStyle::BoldAndItalic;
    style.color = text.color;
    // The alignment is read as a cell of a three-by-three grid, counted row by row: 5 gives column
    // 2 and row 1, so alignX is 1 and alignY 0.5.
    const int anchor = static_cast<int>(text.alignment);
    style.alignX = static_cast<float>(anchor % 3) * 0.5f;
    style.alignY = static_cast<float>(anchor / 3) * 0.5f;
    style.wrap = text.horizontalOverflow == HorizontalWrapMode::Wrap;
    style.dropOverflowing = text.verticalOverflow == VerticalWrapMode::Truncate;
    style.lineSpacing = text.lineSpacing;
}

namespace {

// The sprite's rectangle fitted inside `rect` with its proportions, centred on the pivot's side.
Rect keepAspect(const Rect& rect, const Rect& source) {
    // The smaller ratio makes both sides fit: a 50 by 50 source in a 200 by 100 rectangle gets
    // scale 2, becomes 100 by 100 and leaves 50 free on either side.
    const float scale = std::min(rect.width / source.width, rect.height / source.height);
    const float w = source.width * scale, h = source.height * scale;
    return {rect.x + (rect.width - w) * 0.5f, rect.y + (rect.height - h) * 0.5f, w, h};
}

void drawImage(Painter2D& painter, const Image& image, const Rect& rect, Color tint) {
    const Color color = image.color * tint;
    if (color.a <= 0) return;
    const bool filled = image.imageType == Image::Type::Filled;
    if (filled) {
        // Leaves before pushClip, so each pushed clip still meets its popClip at the end.
        if (image.fillAmount() <= 0) return;
        thread_local std::vector<Vector2> area; // kept between frames
        fillArea(rect, image.fillMethod, image.fillOrigin, image.fillClockwise, image.fillAmount(), area);
        // The picture is laid out over the full rectangle and only cut to the filled area, so it
        // does not shrink or shift as the amount changes.
        painter.pushClip(area);
    }
    const Sprite* sprite = image.sprite().get();
    if (!sprite || !sprite->texture()) {
        painter.fillRect(rect, color);
    } else {
        const Rect source = sprite->rect();
        if (image.imageType == Image::Type::Tiled)
            painter.drawTiled(*sprite->texture(), source, rect, {source.width, source.height}, color);
        else
            painter.drawImage(*sprite->texture(), source,
                              image.preserveAspect ? keepAspect(rect, source) : rect, color);
    }
    if (filled) painter.popClip();
}

// Draws the object's own parts first and its children after them, so children cover their parent
// and later siblings cover earlier ones. The tint is handed down, which greys everything under a
// button that is not interactable. An object without a RectTransform draws nothing itself, but its
// children are still visited.
void drawWidget(Painter2D& painter, const CanvasFrame& frame, GameObject& object, Color tint) {
    const auto* layout = object.getComponent<RectTransform>();
    bool clipped = false;
    if (layout) {
        painter.setTransform(frame.of(object.transform()));
        const Rect rect = layout->rect();
        if (const auto* mask = object.getComponent<RectMask2D>(); mask && mask->enabled()) {
            painter.pushClipRect(rect);
            clipped = true;
        }
        if (const auto* button = object.getComponent<Button>(); button && !button->interactable)
            tint = tint * disabledTint;
        if (const auto* image = object.getComponent<Image>(); image && image->enabled())
            drawImage(painter, *image, rect, tint);
        if (const auto* raw = object.getComponent<RawImage>(); raw && raw->enabled()) {
            const Color color = raw->color * tint;
            if (const Texture* texture = raw->texture()) {
                const float w = static_cast<float>(texture->width()),
                            h = static_cast<float>(texture->height());
                // uvRect holds fractions of the texture: on one 256 pixels wide, an x of 0.25 and
                // a width of 0.5 read 128 pixels starting at 64.
                painter.drawImage(
                    *texture,
                    {raw->uvRect[0] * w, raw->uvRect[1] * h, raw->uvRect[2] * w, raw->uvRect[3] * h}, rect,
                    color);
            } else {
                painter.fillRect(rect, color);
            }
        }
        if (const auto* text = object.getComponent<Text>(); text && text->enabled() && !text->text.empty()) {
            thread_local TextStyle style; // kept between frames: see textStyleOf
            textStyleOf(*text, style);
            // The style was just refilled from the text, so the tint does not pile up over frames.
            // Sharing one style across the recursion works because the children are drawn only
            // after this text is done.
            style.color = style.color * tint;
            if (text->backdrop.a > 0) {
                // The backdrop follows the laid-out text, not the widget's rectangle: an 80 by 20
                // block with padding 4 gets 88 by 28. It is painted first so that the text lies on
                // top.
                const Rect block = painter.textBlock(text->text, rect, style);
                const float pad = std::max(0.0f, text->backdropPadding);
                painter.fillRect(
                    {block.x - pad, block.y - pad, block.width + 2 * pad, block.height + 2 * pad},
                    text->backdrop * tint);
            }
            painter.drawText(text->text, rect, style);
        }
    }
    for (GameObject* child : object.children()) {
        // Checking the object's own flag is enough, since drawCanvas has checked the canvas's
        // ancestors and the walk never enters an inactive object.
        if (!child->activeSelf()) continue;
        // A disabled nested canvas hides its whole subtree; an enabled one is drawn here, in its
        // place among its siblings.
        if (const auto* nested = child->getComponent<Canvas>(); nested && !nested->enabled()) continue;
        drawWidget(painter, frame, *child, tint);
    }
    // The mask's clip stays on until the children are drawn, so it cuts them as well as the
    // object's own picture.
    if (clipped) painter.popClip();
}

void drawCanvasesSeenBy(Camera& camera, RenderTexture& target) {
    World* world = World::current();
    if (!world) return;
    // The list's buffer is kept between frames (a nested draw would take a fresh one).
    thread_local std::vector<Canvas*> spare;
    std::vector<Canvas*> seen;
    seen.swap(spare);
    seen.clear();
    world->forEach<Canvas>([&](Canvas& canvas) {
        // Nested canvases are left out because drawWidget reaches them through their root; listing
        // them too would draw them twice.
        if (canvas.renderMode != RenderMode::ScreenSpaceOverlay && canvas.enabled() &&
            canvas.worldCamera.get() == &camera && canvas.rootCanvas() == &canvas)
            seen.push_back(&canvas);
    });
    std::sort(seen.begin(), seen.end(), [](Canvas* a, Canvas* b) { return canvasDrawnBefore(*a, *b); });
    for (Canvas* canvas : seen) drawCanvas(*canvas, target);
    spare.swap(seen);
}

} // namespace

void drawCanvas(Canvas& canvas, RenderTexture& target) {
    if (!canvas.enabled() || !canvas.gameObject()->activeInHierarchy()) return;
    const Rect area = RectTransform::of(*canvas.gameObject()).rect();
    // Written as a negated test so that a NaN size is refused along with zero and negative ones,
    // before the divisions below.
    if (!(area.width > 0 && area.height > 0)) return;
    const float sx = static_cast<float>(target.width()) / area.width;
    const float sy = static_cast<float>(target.height()) / area.height;
    // Flips y, as canvas units run upwards and pixels downwards. For an 800 by 600 area starting
    // at (-400, -300) on a 1600 by 1200 target, both scales are 2 and the offsets 800 and 600, so
    // the top left corner (-400, 300) lands on pixel (0, 0).
    const CanvasFrame frame{&canvas.transform(),
                            {sx, 0, 0, -sy, -area.x * sx, static_cast<float>(target.height()) + area.y * sy}};
    Painter2D painter(target);
    drawWidget(painter, frame, *canvas.gameObject(), Color::white());
}

void drawScreenViews(RenderTexture& screen, Color background) {
    {
        // The inner block ends this painter before any camera draws to the same surface. The
        // clearing happens even when there is no world.
        Painter2D painter(screen);
        painter.clear(background);
    }
    World* world = World::current();
    if (!world) return;
    // The surface stands for the screen while cameras draw, as a window would.
    RenderTexture* previous = RenderTexture::screen();
    RenderTexture::setScreen(&screen);
    std::vector<Camera*> cameras;
    world->forEach<Camera>([&](Camera& camera) {
        if (camera.enabled() && !camera.targetTexture) cameras.push_back(&camera);
    });
    // Lower depths render first and end up underneath; the stable sort keeps cameras of equal
    // depth in the order they were visited.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](Camera* a, Camera* b) { return a->depth < b->depth; });
    for (Camera* camera : cameras) camera->Render();
    RenderTexture::setScreen(previous);
}

void drawScreenOverlays(RenderTexture& screen) {
    World* world = World::current();
    if (!world) return;
    std::vector<Canvas*> overlays;
    world->forEach<Canvas>([&](Canvas& canvas) {
        if (canvas.renderMode == RenderMode::ScreenSpaceOverlay && canvas.enabled() &&
            canvas.rootCanvas() == &canvas)
            overlays.push_back(&canvas);
    });
    std::sort(overlays.begin(), overlays.end(),
              [](Canvas* a, Canvas* b) { return canvasDrawnBefore(*a, *b); });
    for (Canvas* canvas : overlays) drawCanvas(*canvas, screen);
}

// The views must come first, because they clear the surface and would wipe out overlays already
// drawn.
void drawScreen(RenderTexture& screen, Color background) {
    drawScreenViews(screen, background);
    drawScreenOverlays(screen);
}

void enableCanvasDrawing() {
    // Nothing else here calls drawCanvasesSeenBy, so canvases tied to a camera depend on this
    // registration.
    Camera::addOverlayDrawer(drawCanvasesSeenBy);
}

} // namespace engine
