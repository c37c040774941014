/*
 * Turns the world's hit events and the state of the player's rig into changes on the HUD's
 * widgets. awake paints the pictures, hides what shows only for a moment and notes where the
 * crosshair's bars rest. Each lateUpdate reads the time once and runs events first, which stamps
 * times such as hurtAt_ and arcBorn_; health and arcs then work out their fades from those stamps,
 * so a hit shows in the frame that reads it. Nothing counts down: visibility comes from comparing
 * now with a stored time, and a missing widget skips its part.
 */
#include "fpskit/hud/combat_hud.h"

#include "fpskit/combat/combat_events.h"
#include "fpskit/combat/combat_readout.h"
#include "fpskit/enemies/enemy_roster.h"
#include "fpskit/player/player_vitals.h"
#include "fpskit/weapons/weapon_manager.h"
#include "ui/layout/rect_transform.h"
#include "ui/widgets/image.h"
#include "ui/widgets/sprite.h"
#include "ui/widgets/text.h"

#include <cmath>

namespace fpskit {

using engine::Color;

namespace {
// Indexed by lastMarker, as MarkerScales is, so a new kind of marker needs an entry in both, at
// the same place.
constexpr Color MarkerColours[] = {{1, 1, 1, 1}, {1, 0.85f, 0.2f, 1}, {1, 0.25f, 0.2f, 1}};
constexpr float MarkerScales[] = {1.0f, 1.25f, 1.5f};
constexpr float HurtFlash = 0.5f; // seconds a hit's flash of the edge takes to fade

// Red at the screen's edges, clear in the middle: an ellipse's distance from the centre.
std::shared_ptr<engine::Texture2D> paintVignette() {
    constexpr int W = 160, H = 90;
    auto t = std::make_shared<engine::Texture2D>(W, H);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const float u = (x + 0.5f) / W * 2 - 1, v = (y + 0.5f) / H * 2 - 1;
            const float r = std::sqrt(u * u * 0.8f + v * v * 0.8f);
            // Clear out to r = 0.55 and full from 1.1. The middle of a side has r of about 0.89,
            // so a is about 0.63, which the smoothstep below turns into 0.69; a corner has r of
            // about 1.26 and clamps to full.
            const float a = engine::Mathf::Clamp01((r - 0.55f) / 0.55f);
            t->SetPixel(x, y, Color{0.7f, 0.02f, 0.02f, a * a * (3 - 2 * a)});
        }
    t->Apply();
    return t;
}

// A short band of a ring, bright in its middle: it sits above the screen's centre and points
// up, at what is ahead.
std::shared_ptr<engine::Texture2D> paintArc() {
    constexpr int W = 192, H = 48;
    constexpr float Radius = 260, Inner = 262, Outer = 292, Half = 0.3f; // px; radians either side
    auto t = std::make_shared<engine::Texture2D>(W, H);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            // The ring's centre lies 260 px outside the texture, before row 0, so only a shallow
            // piece of the ring crosses it. In the middle column the band covers roughly rows 2 to
            // 31.
            const float px = x + 0.5f - W / 2.0f, py = y + 0.5f + Radius;
            const float r = std::sqrt(px * px + py * py);
            const float angle = std::atan2(px, py);
            const float band =
                engine::Mathf::Clamp01(1 - std::fabs(r - (Inner + Outer) / 2) / ((Outer - Inner) / 2));
            // Falls to zero 0.3 radians either side of the middle. The texture's sides lie beyond
            // that angle all along the band, so the arc fades out before it could be cut off.
            const float across = engine::Mathf::Clamp01(1 - std::fabs(angle) / Half);
            // Doubling before the clamp keeps the middle half of the band's thickness at full
            // strength (r from 269.5 to 284.5) and softens only its rims.
            const float a = engine::Mathf::Clamp01(band * 2) * across;
            t->SetPixel(x, y, Color{1, 0.22f, 0.12f, a});
        }
    t->Apply();
    return t;
}

void setSprite(engine::Image& image, const std::shared_ptr<engine::Texture2D>& picture) {
    image.setSprite(engine::Sprite::Create(picture, engine::Rect{0, 0, static_cast<float>(picture->width()),
                                                                 static_cast<float>(picture->height())}));
}

engine::Image* childImage(engine::GameObject& holder) {
    return holder.getComponentInChildren<engine::Image>(true);
}
} // namespace

void CombatHud::awake() {
    if (engine::Image* v = vignette.get()) {
        vignettePicture_ = paintVignette();
        setSprite(*v, vignettePicture_);
        v->color = Color{1, 1, 1, 0};
    }
    // A birth this far back reads as long faded, so unused arcs stay hidden and are the first that
    // events picks.
    arcBorn_.assign(damageArcs.size(), -1e9f);
    for (const auto& arc : damageArcs) {
        if (!arc) continue;
        if (engine::Image* image = childImage(*arc)) {
            // Painted once, when the first holder with an Image turns up, and shared by the
            // others.
            if (!arcPicture_) arcPicture_ = paintArc();
            setSprite(*image, arcPicture_);
        }
        arc->setActive(false);
    }
    // One rest position a child, in child order. weapon pairs them by index and works from these,
    // not from the bars' current places, so the spread does not add up from frame to frame.
    if (engine::GameObject* c = crosshair.get())
        for (engine::GameObject* bar : c->children())
            crosshairRest_.push_back(engine::RectTransform::of(*bar).anchoredPosition());
    if (hitMarker) hitMarker->setActive(false);
    if (killNotice) killNotice->gameObject()->setActive(false);
    if (reloadPrompt) reloadPrompt->gameObject()->setActive(false);
    if (weaponName) weaponName->gameObject()->setActive(false);
}

// Sets the whole colour, alpha included, on the object's own Images and on those of all its
// descendants.
void CombatHud::tint(engine::GameObject& object, Color color) {
    // A walk rather than a list of the images: the HUD tints every frame of a fight.
    for (engine::Component* c : object.components())
        if (!c->destroyed() && c->type().isA(engine::Image::staticType()))
            static_cast<engine::Image*>(c)->color = color;
    for (engine::GameObject* child : object.children()) tint(*child, color);
}

void CombatHud::events(float now) {
    const CombatEvents* list = CombatEvents::current();
    if (!list) return;
    for (const HitEvent& hit : list->hits()) {
        if (hit.byPlayer) {
            // The strongest of the frame shows: a kill over a head over a body.
            const int kind = hit.killed ? 2 : hit.part == BodyPart::Head ? 1 : 0;
            // The ranking lasts as long as the marker shows, not just one frame: a body hit 0.1 s
            // after a kill keeps the kill's look and still restarts the time below. Once the
            // marker has run out, any kind replaces it.
            if (now >= markerUntil_ || kind >= lastMarker) lastMarker = kind;
            markerUntil_ = now + markerTime;
            ++markers;
            if (hit.killed && killNotice) {
                const EnemyRoster* roster = EnemyRoster::find();
                // Without a roster the count is 0, and the notice leaves out the number.
                const int left = roster ? roster->count() : 0;
                killNotice->text = left > 0 ? "ENEMY DOWN · " + std::to_string(left) + " LEFT" : "ENEMY DOWN";
                noticeUntil_ = now + noticeTime;
                ++notices;
            }
        }
        if (hit.toPlayer) {
            hurtAt_ = now;
            if (const engine::GameObject* player = hit.target.get()) {
                arcAngle = CombatReadout::angleFrom(player->transform(), hit.from);
                // The arc that has faded most shows this one.
                size_t oldest = 0;
                // On equal births the lowest index wins, so fresh arcs are used in list order.
                for (size_t i = 1; i < arcBorn_.size(); ++i)
                    if (arcBorn_[i] < arcBorn_[oldest]) oldest = i;
                if (!arcBorn_.empty() && damageArcs[oldest]) {
                    arcBorn_[oldest] = now;
                    engine::GameObject& arc = *damageArcs[oldest];
                    arc.setActive(true);
                    // A positive z turns a widget counter-clockwise; the angle is clockwise.
                    arc.transform().setLocalRotation(engine::Quaternion::Euler(0, 0, -arcAngle));
                }
            }
        }
    }
    if (engine::GameObject* marker = hitMarker.get()) {
        const bool shown = now < markerUntil_;
        if (shown) {
            tint(*marker, MarkerColours[lastMarker]);
            marker->transform().setLocalScale(engine::Vector3::one() * MarkerScales[lastMarker]);
        }
        if (marker->activeSelf() != shown) marker->setActive(shown);
    }
    if (killNotice && killNotice->gameObject()->activeSelf() != (now < noticeUntil_))
        killNotice->gameObject()->setActive(now < noticeUntil_);
}

void CombatHud::weapon(float now) {
    const PlayerVitals* player = PlayerVitals::find();
    const auto* weapons = player ? player->getComponent<WeaponManager>() : nullptr;
    const Gun* gun = weapons ? weapons->currentGun() : nullptr;
    // switches_ starts at -1, so the first count seen is only stored; later changes of the count
    // show a name.
    if (weapons && weapons->switches != switches_) {
        // The first gun held is not news; a switch is.
        if (switches_ >= 0 && gun && weaponName) {
            weaponName->text = gun->displayName.empty() ? gun->gameObject()->name() : gun->displayName;
            nameUntil_ = now + nameTime;
        }
        switches_ = weapons->switches;
    }
    if (weaponName && weaponName->gameObject()->activeSelf() != (now < nameUntil_))
        weaponName->gameObject()->setActive(now < nameUntil_);

    if (engine::Text* ammo = ammoText.get()) {
        // The widget's own colour has to be taken before the first tint. Read later, it could be
        // the low or empty colour, and the text would never turn back.
        if (!ammoColorTaken_) {
            ammoColor_ = ammo->color;
            ammoColorTaken_ = true;
        }
        Color c = ammoColor_;
        // Empty is tested first because 0 rounds also count as low. With a magazine of 30 and a
        // share of 0.25 the limit is 7.5: 8 rounds keep the usual colour, 7 turn it.
        if (gun && gun->loaded <= 0)
            c = emptyAmmoColor;
        else if (gun && gun->magazineSize > 0 && gun->loaded <= gun->magazineSize * lowAmmoShare)
            c = lowAmmoColor;
        ammo->color = c;
    }
    if (engine::Text* prompt = reloadPrompt.get()) {
        std::string say;
        if (gun && gun->reloading)
            say = "RELOADING";
        else if (gun && gun->loaded <= 0)
            say = gun->reserve > 0 ? "RELOAD" : "NO AMMO";
        // With nothing to say the old text stays and the prompt is only hidden.
        if (!say.empty()) prompt->text = say;
        if (prompt->gameObject()->activeSelf() != !say.empty()) prompt->gameObject()->setActive(!say.empty());
    }
    if (engine::GameObject* c = crosshair.get()) {
        const float open = gun ? gun->currentBloom() : 0;
        size_t i = 0;
        for (engine::GameObject* bar : c->children()) {
            if (i >= crosshairRest_.size()) break;
            const engine::Vector2 rest = crosshairRest_[i++];
            const float length = rest.magnitude();
            // A bar resting at the centre has no direction to move in, and its length would divide
            // by zero. The others slide out along their rest direction: one at (0, 10) with 2
            // degrees of spread and 9 units a degree goes to (0, 28).
            if (length < 1e-3f) continue;
            engine::RectTransform::of(*bar).setAnchoredPosition(rest *
                                                                ((length + open * spreadPixels) / length));
        }
    }
}

void CombatHud::health(float now) {
    engine::Image* v = vignette.get();
    if (!v) return;
    const PlayerVitals* player = PlayerVitals::find();
    // No player counts as full health, and the floor of 1 keeps a zero maximum from dividing.
    const float hp = player ? player->hitPoints / std::max(player->maxHitPoints, 1.0f) : 1;
    // Nothing above 70 %, stronger below; each hit flashes it for a moment.
    const float low = engine::Mathf::Clamp01((0.7f - hp) / 0.7f) * 0.8f;
    const float flash = engine::Mathf::Clamp01(1 - (now - hurtAt_) / HurtFlash) * 0.45f;
    // At 35 % health low is 0.4, and a hit this moment adds 0.45, which is gone half a second
    // later. Death holds a steady 0.85 instead, without a flash.
    vignetteAlpha = player && player->dead() ? 0.85f : engine::Mathf::Clamp01(low + flash);
    v->color = Color{1, 1, 1, vignetteAlpha};
}

void CombatHud::arcs(float now) {
    // arcBorn_ got its size in awake, so holders added to the list later have no birth time and
    // are passed over.
    for (size_t i = 0; i < damageArcs.size() && i < arcBorn_.size(); ++i) {
        engine::GameObject* arc = damageArcs[i].get();
        if (!arc) continue;
        // Runs from 1 at the hit to 0 after arcTime: with 1.4 s, half is left after 0.7 s. The
        // floor keeps an arcTime of zero from dividing.
        const float fade = 1 - (now - arcBorn_[i]) / std::max(arcTime, 1e-3f);
        if (fade <= 0) {
            if (arc->activeSelf()) arc->setActive(false);
            continue;
        }
        if (engine::Image* image = childImage(*arc)) image->color = Color{1, 1, 1, fade};
    }
}

void CombatHud::lateUpdate() {
    const float now = engine::Time::time();
    events(now);
    weapon(now);
    health(now);
    arcs(now);
}

void CombatHud::reflect(engine::ClassBuilder<CombatHud>& c) {
    c.field("hitMarker", &CombatHud::hitMarker)
        .field("killNotice", &CombatHud::killNotice)
        .field("damageArcs", &CombatHud::damageArcs)
        .field("vignette", &CombatHud::vignette)
        .field("crosshair", &CombatHud::crosshair)
        .field("ammoText", &CombatHud::ammoText)
        .field("reloadPrompt", &CombatHud::reloadPrompt)
        .field("weaponName", &CombatHud::weaponName)
        .field("markerTime", &CombatHud::markerTime)
        .field("noticeTime", &CombatHud::noticeTime)
        .field("arcTime", &CombatHud::arcTime)
        .field("nameTime", &CombatHud::nameTime)
        .field("spreadPixels", &CombatHud::spreadPixels)
        .field("lowAmmoShare", &CombatHud::lowAmmoShare)
        .field("lowAmmoColor", &CombatHud::lowAmmoColor)
        .field("emptyAmmoColor", &CombatHud::emptyAmmoColor)
        .field("markers", &CombatHud::markers)
        .field("notices", &CombatHud::notices)
        .field("lastMarker", &CombatHud::lastMarker)
        .field("arcAngle", &CombatHud::arcAngle)
        .field("vignetteAlpha", &CombatHud::vignetteAlpha);
}

} // namespace fpskit
