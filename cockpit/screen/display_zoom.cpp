/*
 * Moves a panel between its resting layout and an enlarged one centred in its parent. start takes
 * the resting anchors, pivot, position, scale and parent once; Enlarge overwrites them and Shrink
 * writes them back, so Enlarge does nothing until start has run. The enlarged flag decides which
 * of the two acts, and a repeated call returns at once.
 */
#include "cockpit/screen/display_zoom.h"

#include "input/input.h"
#include "ui/layout/rect_transform.h"

#include <algorithm>

namespace Rotavex::MFD {

using engine::RectTransform;
using engine::Vector2;

void DisplayZoom::start() {
    RectTransform& r = RectTransform::of(*gameObject());
    anchorMin_ = r.anchorMin();
    anchorMax_ = r.anchorMax();
    pivot_ = r.pivot();
    position_ = r.anchoredPosition();
    scale_ = transform().localScale();
    home_ = transform().parent();
    rested_ = true;
    if (engine::GameObject* b = backdrop.get()) b->setActive(false);
}

void DisplayZoom::Toggle() {
    if (enlarged)
        Shrink();
    else
        Enlarge();
}

void DisplayZoom::shrinkAll() {
    if (engine::World* world = engine::World::current())
        for (DisplayZoom* zoom : world->findAll<DisplayZoom>())
            zoom->Shrink(); // listed first: Shrink moves it
}

void DisplayZoom::Enlarge() {
    if (enlarged || !rested_) return;
    // Comes before this panel's backdrop is switched on: shrinking another display switches off
    // its backdrop, which may be the same object.
    shrinkAll();
    if (engine::GameObject* b = backdrop.get()) b->setActive(true);
    if (engine::Transform* over = overlay.get()) transform().setParent(over, false); // over the backdrop
    RectTransform& r = RectTransform::of(*gameObject());
    const Vector2 size = r.size();
    // The smaller ratio wins, so both limits hold: a panel 300 wide and 200 high gives min(700 /
    // 200, 1200 / 300) = 3.5 and becomes 1050 by 700. A side of zero counts as ratio 1 instead of
    // dividing by zero.
    const float scale =
        std::min(size.y > 0 ? enlargedHeight / size.y : 1.0f, size.x > 0 ? enlargedWidth / size.x : 1.0f);
    r.setAnchorMin({0.5f, 0.5f});
    r.setAnchorMax({0.5f, 0.5f});
    r.setPivot({0.5f, 0.5f});
    r.setAnchoredPosition({0, 0});
    transform().setLocalScale({scale, scale, 1});
    enlarged = true;
}

void DisplayZoom::Shrink() {
    if (!enlarged) return;
    // The parent is changed first, so the saved layout written below has the last word.
    if (engine::Transform* home = home_.get()) transform().setParent(home, false);
    RectTransform& r = RectTransform::of(*gameObject());
    r.setAnchorMin(anchorMin_);
    r.setAnchorMax(anchorMax_);
    r.setPivot(pivot_);
    r.setAnchoredPosition(position_);
    transform().setLocalScale(scale_);
    if (engine::GameObject* b = backdrop.get()) b->setActive(false);
    enlarged = false;
}

void DisplayZoom::update() {
    if (enlarged && engine::Input::GetKeyDown(closeKey)) Shrink();
}

void DisplayZoom::reflect(engine::ClassBuilder<DisplayZoom>& c) {
    using Self = DisplayZoom;
    c.field("enlargedHeight", &Self::enlargedHeight)
        .field("overlay", &Self::overlay)
        .field("enlargedWidth", &Self::enlargedWidth)
        .field("backdrop", &Self::backdrop)
        .enumField("closeKey", &Self::closeKey, engine::keyCodeNames())
        .field("enlarged", &Self::enlarged);
    c.method("Toggle", &Self::Toggle)
        .method("Enlarge", &Self::Enlarge)
        .method("Shrink", &Self::Shrink)
        .method("ShrinkAll", &Self::ShrinkAll);
}

} // namespace Rotavex::MFD
