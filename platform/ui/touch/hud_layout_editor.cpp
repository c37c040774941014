/*
 * Turns drags and slider changes into stored placements, keyed by the control's object name. Each
 * change goes the same way: store the placement, let the HudLayout on this object apply it, then
 * measure the moved rectangles for a fault. That order matters, because apply() reads from the
 * store and faultOf() reads the controls as they now stand. kept_ holds the placement from before
 * the gesture, and settle() ends the gesture by keeping the new one or restoring kept_, then
 * saving.
 */
#include "ui/touch/hud_layout_editor.h"

#include "engine/core/settings_store.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "input/input.h"
#include "ui/layout/hit_test.h"
#include "ui/layout/rect_transform.h"
#include "ui/layout/screen_point.h"
#include "ui/settings/slider.h"
#include "ui/widgets/text.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace engine {

std::string HudLayoutEditor::displayName(const std::string& objectName) {
    std::string words;
    for (size_t i = 0; i < objectName.size(); ++i) {
        const char c = objectName[i];
        // A space goes in only where a capital follows a character that is not one, so "FireRight"
        // is split but "HUDMap" becomes "HUDMAP".
        if (i > 0 && std::isupper(static_cast<unsigned char>(c)) &&
            !std::isupper(static_cast<unsigned char>(objectName[i - 1])))
            words += ' ';
        words += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    constexpr std::string_view button = " BUTTON";
    // The name must be longer than the suffix, so something is left to show; an object called just
    // "Button" stays "BUTTON", having no space before it.
    if (words.size() > button.size() && words.ends_with(button)) words.resize(words.size() - button.size());
    return words;
}

HudLayout* HudLayoutEditor::layout() const {
    return gameObject()->getComponent<HudLayout>();
}

void HudLayoutEditor::onEnable() {
    // Applied before anything is measured: both the frame and the fault search below read the
    // controls' current rectangles.
    if (HudLayout* l = layout()) l->apply();
    dragging_ = resizing_ = false;
    // The first control is chosen the first time; after that the earlier choice is kept when the
    // editor is shown again.
    choose(chosen_ < 0 ? 0 : chosen_);
    // A layout saved before (or on a screen of another shape) may already hide a control.
    std::string found;
    // Stops at the first fault, since there is one warning text for all the controls.
    if (HudLayout* l = layout())
        for (int i = 0; i < static_cast<int>(l->controls.size()) && found.empty(); ++i) {
            const int f = faultOf(i);
            if (f == kOffScreen)
                found = nameOf(i) + " IS OFF THE SCREEN: MOVE IT";
            else if (f >= 0)
                found = nameOf(i) + " AND " + nameOf(f) + " OVERLAP: MOVE ONE";
        }
    warn(found);
}

namespace {
Rect screenArea(const RectTransform& r) {
    // The bounds start inside out so that the first corner replaces them. The result is an upright
    // box, so a rotated control is measured by the box round its corners.
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    for (const Vector3& c : r.worldCorners()) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    return Rect::MinMaxRect(minX, minY, maxX, maxY);
}
} // namespace

// Needs a layout and a set reference at the index; callers pass the chosen control or an index
// that faultOf() has returned.
std::string HudLayoutEditor::nameOf(int index) const {
    return displayName(layout()->controls[index]->gameObject()->name());
}

// Not to be called with kNoFault, which would reach nameOf() as the index -1.
std::string HudLayoutEditor::wouldDo(int fault) const {
    return fault == kOffScreen ? "LEAVE THE SCREEN" : "COVER " + nameOf(fault);
}

// Overlaps are looked for before the screen's edges, and the lowest index wins, so a control that
// both covers another and leaves the screen is reported as covering. The special results are
// negative to stay apart from indices.
int HudLayoutEditor::faultOf(int index) const {
    HudLayout* l = layout();
    if (!l || index < 0 || index >= static_cast<int>(l->controls.size()) || !l->controls[index])
        return kNoFault;
    const Rect mine = screenArea(*l->controls[index]);
    for (size_t i = 0; i < l->controls.size(); ++i)
        if (static_cast<int>(i) != index && l->controls[i] && screenArea(*l->controls[i]).Overlaps(mine))
            return static_cast<int>(i);
    // The screen: the editor's own rectangle, which fills it.
    if (const RectTransform* whole = gameObject()->getComponent<RectTransform>()) {
        const Rect area = screenArea(*whole);
        constexpr float slack = 0.5f; // canvas units: a control put right at an edge is on the screen
        if (mine.xMin() < area.xMin() - slack || mine.xMax() > area.xMax() + slack ||
            mine.yMin() < area.yMin() - slack || mine.yMax() > area.yMax() + slack)
            return kOffScreen;
    }
    return kNoFault;
}

void HudLayoutEditor::warn(const std::string& text) {
    if (Text* t = warningText.get()) {
        t->text = text;
        t->gameObject()->setActive(!text.empty());
    }
}

// Relies on kept_ having been set when the gesture began. The fault is found first and kept in f,
// because after the restore the control no longer stands where it went wrong and the warning could
// not name the reason.
void HudLayoutEditor::settle() {
    HudLayout* l = layout();
    if (l && chosen_ >= 0 && l->controls[chosen_]) {
        const std::string name = l->controls[chosen_]->gameObject()->name();
        if (const int f = faultOf(chosen_); f != kNoFault) {
            HudLayout::store(name, kept_);
            l->apply();
            // Sets the slider back without notifying: its binding is ResizeChosen(), which would
            // handle the restore as a new resize.
            if (Slider* s = sizeSlider.get()) s->setValue(kept_.scale, false);
            showFrame();
            warn(nameOf(chosen_) + " WENT BACK: IT WOULD " + wouldDo(f));
        } else {
            warn({});
        }
    }
    // Saves in both cases, as the gesture has so far only written to the store.
    SettingsStore::Save();
}

// An index out of range or an empty reference leaves the previous choice standing, so chosen_ is
// either -1 or was valid when it was set.
void HudLayoutEditor::choose(int index) {
    HudLayout* l = layout();
    if (!l || index < 0 || index >= static_cast<int>(l->controls.size()) || !l->controls[index]) return;
    chosen_ = index;
    RectTransform& control = *l->controls[index];
    // No notification here, or merely choosing a control would count as resizing it.
    if (Slider* s = sizeSlider.get())
        s->setValue(HudLayout::stored(control.gameObject()->name()).scale, false);
    if (Text* t = chosenText.get()) t->text = displayName(control.gameObject()->name());
    showFrame();
}

// The frame stays where it is in the screen and takes the chosen control's rectangle, a little
// larger, in its own parent's space.
void HudLayoutEditor::showFrame() {
    HudLayout* l = layout();
    RectTransform* f = frame.get();
    if (!l || !f || chosen_ < 0 || !l->controls[chosen_]) return;
    const Transform* parent = f->gameObject()->transform().parent();
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    for (const Vector3& corner : l->controls[chosen_]->worldCorners()) {
        // Corners go through the frame's parent, so the frame fits even when the chosen control
        // hangs under a different parent with its own scale.
        const Vector3 p = parent ? parent->InverseTransformPoint(corner) : corner;
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    const Rect area = parent && parent->gameObject()->getComponent<RectTransform>()
                          ? RectTransform::of(*parent->gameObject()).rect()
                          : Rect{0, 0, 0, 0};
    f->setAnchorMin({0.5f, 0.5f});
    f->setAnchorMax({0.5f, 0.5f});
    f->setSizeDelta({maxX - minX + 12, maxY - minY + 12});
    // With both anchors at the parent's middle, the position is measured from the centre of its
    // rectangle. Corners from 100 to 180 give a width of 92 and a midpoint of 140, less the
    // parent's centre.
    f->setAnchoredPosition({(minX + maxX) * 0.5f - area.center().x, (minY + maxY) * 0.5f - area.center().y});
}

void HudLayoutEditor::update() {
    HudLayout* l = layout();
    if (!l) return;
    showFrame();
    // A size ends when the slider is let go (it tells of changes only).
    if (resizing_ && !(sizeSlider && sizeSlider->dragging())) {
        resizing_ = false;
        settle();
    }
    const Vector2 at = canvasPointFromScreen(Input::pointerPosition());
    if (!dragging_) {
        // A press that a slider has already claimed starts no drag, even with a control beneath
        // it.
        if (!Input::GetPointerDown() || Input::pointerClaimed()) return;
        for (size_t i = 0; i < l->controls.size(); ++i) {
            RectTransform* c = l->controls[i].get();
            if (!c || !tapLandsOn(*c->gameObject(), at)) continue;
            choose(static_cast<int>(i));
            dragging_ = true;
            grabbedAt_ = at;
            // The whole placement is kept for settle() to restore, while grabbedFrom_ is the base
            // that each frame's offset is counted from.
            kept_ = HudLayout::stored(c->gameObject()->name());
            grabbedFrom_ = kept_.offset;
            Input::claimPointer();
            break;
        }
        if (!dragging_) return;
    }
    RectTransform& c = *l->controls[chosen_];
    const std::string name = c.gameObject()->name();
    // The drag in the parent's units: what the control's place is measured in.
    const Transform* parent = c.gameObject()->transform().parent();
    // Both points are converted, so only their difference counts: under a parent scaled by 2, a
    // drag of 40 canvas units moves the offset by 20.
    const Vector3 now = parent ? parent->InverseTransformPoint({at.x, at.y, 0}) : Vector3{at.x, at.y, 0};
    const Vector3 then = parent ? parent->InverseTransformPoint({grabbedAt_.x, grabbedAt_.y, 0})
                                : Vector3{grabbedAt_.x, grabbedAt_.y, 0};
    // Read again from the store so that the control's scale survives; only the offset is replaced.
    HudPlacement p = HudLayout::stored(name);
    // Counted from the start of the drag and not from the last frame, so a pointer that goes past
    // the limit and comes back finds the control under it again.
    p.offset = grabbedFrom_ + Vector2{now.x - then.x, now.y - then.y};
    p.offset = {std::clamp(p.offset.x, -HudLayout::MaxOffset, HudLayout::MaxOffset),
                std::clamp(p.offset.y, -HudLayout::MaxOffset, HudLayout::MaxOffset)};
    HudLayout::store(name, p);
    l->apply();
    showFrame(); // round it where it is drawn this frame
    const int f = faultOf(chosen_);
    warn(f == kNoFault ? std::string() : nameOf(chosen_) + " WOULD " + wouldDo(f));
    // The release frame has moved the control already, so settle() judges the final place.
    if (!Input::GetPointer()) {
        dragging_ = false;
        settle();
    }
}

void HudLayoutEditor::ResizeChosen() {
    HudLayout* l = layout();
    Slider* s = sizeSlider.get();
    if (!l || !s || chosen_ < 0 || !l->controls[chosen_]) return;
    const std::string name = l->controls[chosen_]->gameObject()->name();
    HudPlacement p = HudLayout::stored(name);
    // Only the first change of a slider drag records the placement; later calls would overwrite it
    // with one from mid-drag, and settle() would have nothing good to go back to.
    if (!resizing_) kept_ = p;
    p.scale = std::clamp(s->value, HudLayout::MinScale, HudLayout::MaxScale);
    HudLayout::store(name, p);
    l->apply();
    showFrame();
    const int f = faultOf(chosen_);
    warn(f == kNoFault ? std::string() : nameOf(chosen_) + " WOULD " + wouldDo(f));
    // A drag of the slider settles when let go; a single step (a script's, a key's) at once.
    resizing_ = s->dragging();
    if (!resizing_) settle();
}

void HudLayoutEditor::ResetAll() {
    HudLayout* l = layout();
    if (!l) return;
    // Stored placements are deleted, not set to zero, so apply() falls back to offset 0 and scale
    // 1.
    for (const Ref<RectTransform>& c : l->controls)
        if (c) HudLayout::forget(c->gameObject()->name());
    SettingsStore::Save();
    l->apply();
    // Choosing the same control again brings the slider and the frame in line with the reset size;
    // with nothing chosen it does nothing.
    choose(chosen_);
    warn({});
}

void HudLayoutEditor::reflect(ClassBuilder<HudLayoutEditor>& c) {
    c.field("sizeSlider", &HudLayoutEditor::sizeSlider)
        .field("chosenText", &HudLayoutEditor::chosenText)
        .field("frame", &HudLayoutEditor::frame)
        .field("warningText", &HudLayoutEditor::warningText)
        .method("ResizeChosen", &HudLayoutEditor::ResizeChosen)
        .method("ResetAll", &HudLayoutEditor::ResetAll);
}

} // namespace engine
