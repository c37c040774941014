#include "chargen/clips/soldier_clips.h"

#include "chargen/clips/clip_baker.h"
#include "chargen/clips/stance.h"

#include <cmath>
#include <numbers>

namespace chargen {

namespace {
constexpr float Pi = std::numbers::pi_v<float>;

// The rifle at the ready: the trunk turned so that the left shoulder leads, the head back to
// the front, the muzzle forward and down.
Stance ready(int gun = 2) {
    Stance s;
    s.gun = gun;
    s.hips = {0, 0.965f, 0};
    s.spineTurn = {4, 10, 0};
    s.chestTurn = {4, 12, 0};
    s.neckTurn = {-2, -10, 0};
    s.headTurn = {-4, -12, 0};
    s.left = {{-0.13f, 0.09f, 0.08f}, 0, 0, -8};
    s.right = {{0.14f, 0.09f, -0.1f}, 0, 0, 22};
    s.gunInChest = {{0.12f, -0.13f, 0.17f}, euler(20, -40, -15)};
    return s;
}

// The eye's place, for sighting: in front of the head joint.
Vector3 eyeOf(const Poser& p) {
    return p.model(Head).apply({0.035f, 0.105f, 0.085f});
}

// The rifle shouldered: level along +z, its sight under the right eye.
Stance aiming(Poser& p, Stance s, float sway = 0) {
    s.hips = {0, 0.96f, 0};
    s.spineTurn = {0, 14, 0};
    s.chestTurn = {-2, 16, 0};
    s.neckTurn = {6, -14, 0};
    s.headTurn = {2, -16, -8};
    s.left = {{-0.14f, 0.09f, 0.12f}, 0, 0, -10};
    s.right = {{0.16f, 0.09f, -0.14f}, 0, 0, 28};
    Poser trunk(p.skeleton());
    Stance upper = s;
    apply(trunk, upper);
    const Vector3 eye = eyeOf(trunk);
    const Frame gun{eye + Vector3{0.0f, -0.098f, 0.14f} + Vector3{0, sway * 0.004f, 0},
                    euler(-sway * 0.6f, sway * 0.4f, 0)};
    s.gunInChest = trunk.model(Chest).inverse() * gun;
    return s;
}

// A foot's place and turn at `phase` of a stride: on the ground moving back for `stance` of it,
// then lifted forward. `reach` is how far ahead it lands, `back` how far behind it leaves.
FootPlace stride(float phase, float stance, float reach, float back, float lift, float x, float yaw) {
    phase -= std::floor(phase);
    FootPlace f;
    f.yaw = yaw;
    if (phase < stance) {
        const float s = phase / stance;
        f.ankle = {x, 0.09f, lerp(reach, -back, s)};
        // Heel down first, toe up; late in the stance the heel rises and the toe bends.
        if (s < 0.15f) f.pitch = lerp(-14, 0, s / 0.15f);
        const float heel = smooth((s - 0.6f) / 0.4f);
        f.ankle.y += heel * 0.07f;
        f.pitch += heel * 28;
        f.toe = heel * 28;
    } else {
        const float u = (phase - stance) / (1 - stance);
        f.ankle = {x, 0.09f + 0.07f * (1 - smooth(u * 3)) + lift * std::sin(Pi * u),
                   lerp(-back, reach, smooth(u))};
        f.pitch = lerp(28, -14, smooth(u * 1.3f));
        f.toe = 28 * (1 - smooth(u * 2.5f));
    }
    return f;
}

// Walking and running: the legs striding, the hips bobbing and swaying, the rifle held.
Stance moving(float phase, bool run) {
    Stance s = ready();
    const float stance = run ? 0.36f : 0.56f, reach = run ? 0.42f : 0.36f, back = run ? 0.5f : 0.42f;
    const float lift = run ? 0.16f : 0.07f;
    s.left = stride(phase, stance, reach, back, lift, -0.1f, -6);
    s.right = stride(phase + 0.5f, stance, reach, back, lift, 0.1f, 6);
    const float two = std::cos(4 * Pi * (phase - (run ? 0.12f : 0.25f)));
    s.hips = {0, (run ? 0.9f : 0.935f) + (run ? 0.03f : 0.018f) * two, 0};
    const float sway = std::sin(2 * Pi * phase);
    s.hipsTurn = {run ? 10.0f : 3.0f, 5 * sway, 2.5f * std::cos(2 * Pi * phase)};
    s.spineTurn = {run ? 8.0f : 4.0f, 10 - 3 * sway, -1.5f * std::cos(2 * Pi * phase)};
    s.chestTurn = {run ? 6.0f : 4.0f, 12 - 2 * sway, 0};
    s.neckTurn = {run ? -8.0f : -3.0f, -10, 0};
    s.headTurn = {run ? -8.0f : -4.0f, -12 + 3 * sway, 0};
    // The rifle rides the chest, bouncing a little with the steps.
    s.gunInChest.position.y += 0.01f * two * (run ? 1.5f : 1.0f);
    if (run) s.gunInChest = {{0.1f, -0.12f, 0.16f}, euler(28, -45, -20)};
    return s;
}

animation::Clip idle(const animation::Skeleton& k) {
    return bake(k, "idle", 3, true, [](Poser& p, float t) {
        Stance s = ready();
        const float breath = std::sin(2 * Pi * t / 3);
        s.chestTurn.x += 1.2f * breath;
        s.spineTurn.x -= 0.6f * breath;
        s.hips.y += 0.004f * breath;
        s.headTurn.y += 6 * std::sin(2 * Pi * t / 3 + 1);
        s.gunInChest.position.y += 0.004f * breath;
        apply(p, s);
    });
}

animation::Clip locomotion(const animation::Skeleton& k, bool run) {
    const float length = run ? 0.66f : 0.8f;
    // Each foot comes down at the start of its stance: the left at 0, the right half way.
    return bake(k, run ? "run" : "walk", length, true,
                [run, length](Poser& p, float t) { apply(p, moving(t / length, run)); },
                {{0, "step"}, {length / 2, "step"}});
}

animation::Clip aim(const animation::Skeleton& k) {
    return bake(k, "aim", 2, true, [](Poser& p, float t) {
        const float sway = std::sin(2 * Pi * t / 2);
        Stance s = aiming(p, ready(), sway);
        s.chestTurn.x += 0.5f * sway;
        apply(p, s);
    });
}

// The kick of a shot: the gun thrown back and up into the shoulder, the shoulders rocked, then
// back, in 0.14 s. Its first frame is the plain aim, so that added over aim it adds only the kick.
animation::Clip fire(const animation::Skeleton& k) {
    const Curve kick{{0, 0}, {0.03f, 1}, {0.14f, 0}};
    return bake(
        k, "fire", 0.14f, false,
        [kick](Poser& p, float t) {
            Stance s = aiming(p, ready());
            const float f = kick.at(t);
            s.gunInChest = s.gunInChest * Frame{{0, 0.004f * f, -0.03f * f}, euler(-6 * f, 0, 0)};
            s.chestTurn.x -= 2.5f * f;
            s.chestTurn.y += 1.5f * f;
            s.headTurn.x -= 2 * f;
            s.slide = {0, 0, -0.015f * std::min(1.0f, f * 2)};
            apply(p, s);
        },
        {}, 60);
}

// The magazine out and into a pouch's place, a new one in, the charging handle pulled.
animation::Clip reload(const animation::Skeleton& k) {
    const float length = 2.2f;
    const GunLayout rifle = gunLayout(2);
    const Curve tilt{{0, 0}, {0.3f, 1}, {1.8f, 1}, {2.1f, 0}};
    // The left hand: to the magazine, down with it, to the pouch, back, in, to the handle, home.
    const Curve toMag{{0, 0}, {0.3f, 1}, {1.45f, 1}, {1.55f, 0}, {2.05f, 0}};
    const Curve down{{0.35f, 0}, {0.6f, 1}, {0.8f, 1}, {1.1f, 0.6f}, {1.3f, 0}};
    const Curve toPouch{{0.55f, 0}, {0.85f, 1}, {1.0f, 1}, {1.25f, 0}};
    const Curve toHandle{{1.45f, 0}, {1.6f, 1}, {1.85f, 1}, {2.05f, 0}};
    const Curve pull{{1.6f, 0}, {1.68f, 1}, {1.75f, 0}};
    return bake(k, "reload", length, false,
                [=](Poser& p, float t) {
                    Stance s = ready();
                    const float tl = tilt.at(t);
                    // The gun turned up and over to the right, so that the magazine well faces the left hand.
                    s.gunInChest = {lerp(s.gunInChest.position, Vector3{0.04f, -0.1f, 0.24f}, tl),
                                    engine::Quaternion::Slerp(s.gunInChest.rotation, euler(-5, -45, 30), tl)};
                    s.headTurn.x += 12 * tl;
                    s.neckTurn.x += 8 * tl;
                    Poser trunk(p.skeleton());
                    apply(trunk, s);
                    const Frame gun = trunk.model(Chest) * s.gunInChest;
                    const Frame atMag{gun.apply(rifle.magazineSeat), gun.rotation * euler(0, 0, 90)};
                    const Frame below{gun.apply(rifle.magazineSeat + rifle.magazineOut), atMag.rotation};
                    const Frame pouch{trunk.model(Chest).apply({-0.1f, -0.16f, 0.2f}), euler(80, 0, 80)};
                    const Frame handle{gun.apply({-0.02f, 0.07f, -0.1f}), gun.rotation * euler(0, 0, 90)};
                    Frame hand = atMag;
                    hand.position = lerp(atMag.position, below.position, down.at(t));
                    hand.position = lerp(hand.position, pouch.position, toPouch.at(t));
                    hand.rotation = engine::Quaternion::Slerp(hand.rotation, pouch.rotation, toPouch.at(t));
                    const float h = toHandle.at(t);
                    hand.position =
                        lerp(hand.position,
                             handle.position + gun.rotation * Vector3{0, 0, -0.05f * pull.at(t)}, h);
                    hand.rotation = engine::Quaternion::Slerp(hand.rotation, handle.rotation, h);
                    s.leftHand = hand;
                    s.leftAway = std::max(toMag.at(t), h);
                    s.magazineInLeftHand = t > 0.35f && t < 1.35f;
                    s.slide = {0, 0, -0.05f * pull.at(t)};
                    apply(p, s);
                },
                {{0.4f, "magazine_out"}, {1.35f, "magazine_in"}, {1.68f, "bolt"}});
}

// Down on one knee behind cover, the rifle low: the right knee on the ground, the left foot ahead.
Stance crouched(float breath = 0) {
    Stance s = ready();
    s.hips = {0.02f, 0.5f + 0.004f * breath, -0.05f};
    s.hipsTurn = {8, 12, 0};
    s.spineTurn = {16, 6, 0};
    s.chestTurn = {8 + breath, 8, 0};
    s.neckTurn = {-10, -10, 0};
    s.headTurn = {-12, -14, 0};
    s.left = {{-0.16f, 0.09f, 0.3f}, 0, 0, -4};
    s.right = {{0.16f, 0.1f, -0.38f}, 62, 55, 10};
    s.kneePole = {0.4f, 0, 0.4f};
    s.gunInChest = {{0.12f, -0.2f, 0.26f}, euler(28, -18, -10)};
    return s;
}

animation::Clip crouch(const animation::Skeleton& k) {
    return bake(k, "crouch", 0.45f, false, [](Poser& p, float t) {
        const float u = smooth(t / 0.45f);
        Stance a = ready(), b = crouched(), s = b;
        s.hips = lerp(a.hips, b.hips, u);
        s.hipsTurn = lerp(a.hipsTurn, b.hipsTurn, u);
        s.spineTurn = lerp(a.spineTurn, b.spineTurn, u);
        s.chestTurn = lerp(a.chestTurn, b.chestTurn, u);
        s.headTurn = lerp(a.headTurn, b.headTurn, u);
        s.neckTurn = lerp(a.neckTurn, b.neckTurn, u);
        s.left.ankle = lerp(a.left.ankle, b.left.ankle, u);
        s.left.ankle.y += 0.1f * std::sin(Pi * u);
        s.right.ankle = lerp(a.right.ankle, b.right.ankle, u);
        s.right.pitch = lerp(0, b.right.pitch, u);
        s.right.toe = lerp(0, b.right.toe, u);
        s.kneePole = lerp(a.kneePole, b.kneePole, u);
        apply(p, s);
    });
}

animation::Clip cover(const animation::Skeleton& k) {
    return bake(k, "cover", 2.5f, true,
                [](Poser& p, float t) { apply(p, crouched(std::sin(2 * Pi * t / 2.5f))); });
}

// A flinch: joint turns from nothing to `peak` and back, shaped so that it snaps and recovers.
animation::Clip flinch(const animation::Skeleton& k, const char* name,
                       std::vector<std::pair<int, Vector3>> peaks, Vector3 hipsMove = {}) {
    const Curve shape{{0, 0}, {0.06f, 1}, {0.4f, 0}};
    return bake(
        k, name, 0.4f, false,
        [=](Poser& p, float t) {
            const float f = shape.at(t);
            for (const auto& [joint, turn] : peaks) p.turn(joint, euler(turn.x * f, turn.y * f, turn.z * f));
            p.move(Hips, p.restOffset(Hips) + hipsMove * f);
        },
        {}, 60);
}

// A fall, from the aiming stance through the body's keys to lying still.
struct FallKey {
    float t;
    Stance s;
};

animation::Clip fall(const animation::Skeleton& k, const char* name, std::vector<FallKey> keys,
                     float landing) {
    const float length = keys.back().t;
    return bake(k, name, length, false,
                [keys](Poser& p, float t) {
                    size_t i = 1;
                    while (i + 1 < keys.size() && t > keys[i].t) ++i;
                    const FallKey& a = keys[i - 1];
                    const FallKey& b = keys[i];
                    // Falling speeds up: eased in, then the landing is sudden.
                    const float raw = std::clamp((t - a.t) / (b.t - a.t), 0.0f, 1.0f);
                    const float u = i == keys.size() - 1 ? smooth(raw) : raw * raw * (1.6f - 0.6f * raw);
                    Stance s = b.s;
                    s.hips = lerp(a.s.hips, b.s.hips, u);
                    s.hipsTurn = lerp(a.s.hipsTurn, b.s.hipsTurn, u);
                    s.spineTurn = lerp(a.s.spineTurn, b.s.spineTurn, u);
                    s.chestTurn = lerp(a.s.chestTurn, b.s.chestTurn, u);
                    s.neckTurn = lerp(a.s.neckTurn, b.s.neckTurn, u);
                    s.headTurn = lerp(a.s.headTurn, b.s.headTurn, u);
                    s.left.ankle = lerp(a.s.left.ankle, b.s.left.ankle, u);
                    s.right.ankle = lerp(a.s.right.ankle, b.s.right.ankle, u);
                    s.left.pitch = lerp(a.s.left.pitch, b.s.left.pitch, u);
                    s.right.pitch = lerp(a.s.right.pitch, b.s.right.pitch, u);
                    s.kneePole = lerp(a.s.kneePole, b.s.kneePole, u);
                    s.leftAway = lerp(a.s.leftAway, b.s.leftAway, u);
                    s.leftHand.position = lerp(a.s.leftHand.position, b.s.leftHand.position, u);
                    s.gunInChest.position = lerp(a.s.gunInChest.position, b.s.gunInChest.position, u);
                    s.gunInChest.rotation =
                        engine::Quaternion::Slerp(a.s.gunInChest.rotation, b.s.gunInChest.rotation, u);
                    apply(p, s);
                },
                {{landing, "fall"}});
}

std::vector<animation::Clip> deaths(const animation::Skeleton& k) {
    Poser scratch(k);
    const Stance standing = aiming(scratch, ready());
    std::vector<animation::Clip> out;
    {
        // Thrown back: the knees give, the body tips over the heels onto its back.
        Stance a = standing;
        a.hips = {0, 0.9f, -0.12f};
        a.hipsTurn = {-25, 0, 0};
        a.spineTurn = {-15, 10, 0};
        a.chestTurn = {-10, 8, 0};
        a.headTurn = {-20, -10, 0};
        a.gunInChest = {{0.15f, -0.1f, 0.25f}, euler(-40, -20, 0)};
        Stance b = a;
        b.hips = {0, 0.45f, -0.55f};
        b.hipsTurn = {-70, 5, 0};
        b.left = {{-0.15f, 0.09f, 0.05f}, -20, 0, -20};
        b.right = {{0.2f, 0.09f, 0.0f}, -20, 0, 25};
        Stance c = b;
        c.hips = {0.02f, 0.13f, -0.75f};
        c.hipsTurn = {-88, 8, 0};
        c.spineTurn = {-4, 6, 0};
        c.chestTurn = {-2, 4, 0};
        c.neckTurn = {-5, 0, 0};
        c.headTurn = {-10, 25, 0};
        c.left = {{-0.2f, 0.08f, 0.1f}, -60, 0, -30};
        c.right = {{0.25f, 0.08f, -0.05f}, -60, 0, 30};
        c.gunInChest = {{0.3f, -0.05f, 0.15f}, euler(-10, 60, 80)};
        c.leftAway = 1;
        c.leftHand = {{-0.45f, 0.1f, -0.6f}, euler(0, 0, 90)};
        out.push_back(fall(k, "death_back", {{0, standing}, {0.2f, a}, {0.55f, b}, {0.85f, c}}, 0.85f));
    }
    {
        // Struck from behind: folding forward at the waist, down on the knees, onto the front.
        Stance a = standing;
        a.hips = {0, 0.85f, 0.1f};
        a.hipsTurn = {20, 0, 0};
        a.spineTurn = {20, 6, 0};
        a.chestTurn = {15, 6, 0};
        a.headTurn = {10, -10, 0};
        a.gunInChest = {{0.13f, -0.25f, 0.25f}, euler(60, -20, 0)};
        Stance b = a;
        b.hips = {0, 0.45f, 0.25f};
        b.hipsTurn = {40, 0, 0};
        b.left = {{-0.13f, 0.12f, -0.25f}, 70, 60, -8};
        b.right = {{0.13f, 0.12f, -0.3f}, 70, 60, 8};
        Stance c = b;
        c.hips = {0.0f, 0.16f, 0.7f};
        c.hipsTurn = {86, -5, 0};
        c.spineTurn = {4, 0, 0};
        c.chestTurn = {2, 0, 0};
        c.neckTurn = {-10, 0, 0};
        c.headTurn = {-15, -70, 0};
        c.left = {{-0.15f, 0.06f, -0.15f}, 80, 0, -10};
        c.right = {{0.15f, 0.06f, -0.1f}, 80, 0, 10};
        c.gunInChest = {{0.3f, 0.05f, 0.3f}, euler(80, 0, 40)};
        c.leftAway = 1;
        c.leftHand = {{-0.4f, 0.06f, 1.2f}, euler(90, 0, 0)};
        out.push_back(fall(k, "death_forward", {{0, standing}, {0.25f, a}, {0.55f, b}, {0.9f, c}}, 0.9f));
    }
    {
        // The legs go: straight down onto the knees, then over onto the side.
        Stance a = standing;
        a.hips = {0, 0.55f, 0.0f};
        a.hipsTurn = {10, 10, 0};
        a.spineTurn = {15, 10, 0};
        a.chestTurn = {10, 10, 0};
        a.headTurn = {25, -10, 0};
        a.left = {{-0.13f, 0.1f, -0.32f}, 70, 50, -10};
        a.right = {{0.13f, 0.1f, -0.36f}, 70, 50, 10};
        a.gunInChest = {{0.1f, -0.3f, 0.2f}, euler(70, -20, 0)};
        Stance c = a;
        c.hips = {0.3f, 0.14f, -0.1f};
        c.hipsTurn = {20, 20, -82};
        c.spineTurn = {10, 8, -6};
        c.chestTurn = {6, 4, 0};
        c.headTurn = {10, -20, -20};
        c.left = {{-0.15f, 0.3f, -0.45f}, 70, 40, -10};
        c.right = {{0.2f, 0.07f, -0.5f}, 80, 30, 10};
        c.kneePole = {0.6f, 0, 0.3f};
        c.gunInChest = {{0.25f, -0.1f, 0.3f}, euler(70, 40, 30)};
        c.leftAway = 1;
        c.leftHand = {{0.1f, 0.08f, 0.5f}, euler(0, 0, 180)};
        out.push_back(fall(k, "death_crumple", {{0, standing}, {0.35f, a}, {1.0f, c}}, 1.0f));
    }
    return out;
}

// Standing easy with a gun, for the shop: a long gun across the chest, its side to the front,
// the muzzle low to the left; the pistol up in both hands at the chest. Breathing.
animation::Clip hold(const animation::Skeleton& k, int gun) {
    return bake(k, "hold_" + std::to_string(gun), 3, true, [gun](Poser& p, float t) {
        Stance s = ready(gun);
        const float breath = std::sin(2 * Pi * t / 3);
        s.spineTurn = {2, 4, 0};
        s.chestTurn = {2 + breath, 4, 0};
        s.neckTurn = {0, -4, 0};
        s.headTurn = {-3, -4, 0};
        s.hips.y += 0.003f * breath;
        s.left = {{-0.12f, 0.09f, 0.04f}, 0, 0, -8};
        s.right = {{0.12f, 0.09f, -0.03f}, 0, 0, 10};
        s.gunInChest = gun == 0 ? Frame{{0.03f, -0.08f, 0.3f}, euler(-55, -10, 0)}
                                : Frame{{0.1f, -0.14f, 0.2f}, euler(22, -68, -8)};
        s.gunInChest.position.y += 0.003f * breath;
        apply(p, s);
    });
}
} // namespace

std::vector<animation::Clip> soldierClips() {
    const animation::Skeleton k = soldierSkeleton();
    std::vector<animation::Clip> clips = {
        idle(k), locomotion(k, false), locomotion(k, true), aim(k), fire(k), reload(k), crouch(k), cover(k)};
    clips.push_back(flinch(k, "hit_head", {{Neck, {-14, 6, 0}}, {Head, {-18, 8, 4}}, {Chest, {-3, 0, 0}}}));
    clips.push_back(flinch(k, "hit_body", {{Spine, {-8, 0, 0}}, {Chest, {-10, 4, 0}}, {Head, {10, 0, 0}}},
                           {0, 0, -0.04f}));
    clips.push_back(flinch(k, "hit_legs", {{ThighL, {-10, 0, 0}}, {ShinL, {25, 0, 0}}, {Spine, {10, 0, 0}}},
                           {0, -0.06f, 0}));
    clips.push_back(
        flinch(k, "hit_left", {{Chest, {0, 18, 4}}, {Spine, {0, 6, 0}}, {UpperArmL, {-10, 0, -8}}}));
    clips.push_back(
        flinch(k, "hit_right", {{Chest, {0, -18, -4}}, {Spine, {0, -6, 0}}, {UpperArmR, {-10, 0, 8}}}));
    for (animation::Clip& c : deaths(k)) clips.push_back(std::move(c));
    for (int g = 0; g < GunCount; ++g) clips.push_back(hold(k, g));
    return clips;
}

} // namespace chargen
