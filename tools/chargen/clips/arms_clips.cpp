#include "chargen/clips/arms_clips.h"

#include "chargen/clips/clip_baker.h"
#include "chargen/clips/stance.h"

#include <cmath>
#include <numbers>

namespace chargen {

namespace {
constexpr float Pi = std::numbers::pi_v<float>;

// The arms' pose by what the hands do: the gun's frame in the eye's space, each hand on the
// gun or away, the gun's parts.
struct Hold {
    int gun = 2;
    Frame gunInEye;
    float leftAway = 0, rightAway = 0;
    Frame leftHand, rightHand; // palms, eye space
    Vector3 magazine, slide;
    bool magazineInLeftHand = false;
    Quaternion magazineTurn;
};

// Where each gun sits at rest: low right of the view, the muzzle on the crosshair's line.
Hold ready(int gun) {
    // The grip in the eye's space, by gun: far enough out that the whole gun shows small in
    // the lower right, the pistol higher, held out in both hands.
    constexpr Vector3 grips[GunCount] = {{0.07f, -0.21f, 0.5f},
                                         {0.08f, -0.25f, 0.5f},
                                         {0.085f, -0.26f, 0.5f},
                                         {0.08f, -0.26f, 0.46f},
                                         {0.065f, -0.27f, 0.5f}};
    Hold h;
    h.gun = gun;
    h.gunInEye = {grips[gun], euler(-1, -3, 0)};
    return h;
}

void apply(Poser& p, const Hold& h) {
    const animation::JointPose w = weaponInHand();
    const Frame weapon{w.translation, w.rotation};
    const Frame gripped = h.gunInEye * weapon.inverse();
    Frame right = gripped;
    if (h.rightAway > 0) {
        const Frame away = h.rightHand * Frame{gripInHand(false) * -1.0f, Quaternion::identity()};
        right = {lerp(gripped.position, away.position, h.rightAway),
                 engine::Quaternion::Slerp(gripped.rotation, away.rotation, h.rightAway)};
    }
    reachArm(p, ArmUpperR, ArmForeR, ArmHandR, right, 1, {-0.3f, -0.3f, 0});
    // The gun stays where the hold puts it, whatever the right hand does.
    const Frame handNow = p.model(ArmHandR);
    const Frame weaponLocal = handNow.inverse() * h.gunInEye;
    p.move(ArmWeapon, weaponLocal.position);
    p.turn(ArmWeapon, weaponLocal.rotation);

    const GunLayout layout = gunLayout(h.gun);
    const Frame onGun = h.gunInEye * Frame{layout.support, supportTurn(h.gun)};
    Frame palm = onGun;
    if (h.leftAway > 0)
        palm = {lerp(onGun.position, h.leftHand.position, h.leftAway),
                engine::Quaternion::Slerp(onGun.rotation, h.leftHand.rotation, h.leftAway)};
    const Frame wrist = palm * Frame{gripInHand(true) * -1.0f, Quaternion::identity()};
    reachArm(p, ArmUpperL, ArmForeL, ArmHandL, {wrist.position, palm.rotation}, -1, {-0.1f, 0.25f, 0});

    placeGunParts(p, ArmMagazine, ArmSlide, h.gunInEye, layout, h.magazineInLeftHand, palm, h.magazine,
                  h.magazineTurn, h.slide);
}

// Breathing: a slow drift of the gun.
Hold breathing(int gun, float t) {
    Hold h = ready(gun);
    const float a = 2 * Pi * t / 3;
    h.gunInEye = Frame{{0.002f * std::sin(a * 0.5f), 0.003f * std::sin(a), 0},
                       euler(0.4f * std::sin(a), 0.3f * std::sin(a * 0.5f), 0)} *
                 h.gunInEye;
    return h;
}

animation::Clip idle(const animation::Skeleton& k, int gun) {
    return bake(k, "idle_" + std::to_string(gun), 3, true,
                [gun](Poser& p, float t) { apply(p, breathing(gun, t)); });
}

// The steps' bob: a figure of eight, down as each foot lands, the gun rolling with it.
animation::Clip walk(const animation::Skeleton& k, int gun) {
    const float length = 0.8f;
    return bake(k, "walk_" + std::to_string(gun), length, true, [gun, length](Poser& p, float t) {
        Hold h = ready(gun);
        const float a = 2 * Pi * t / length;
        h.gunInEye = Frame{{0.012f * std::sin(a), -0.008f * std::abs(std::cos(a)), 0},
                           euler(-1.2f * std::abs(std::cos(a)), 1.5f * std::sin(a), -2 * std::sin(a))} *
                     h.gunInEye;
        apply(p, h);
    });
}

// The kick: back and up fast, home slower.
Frame kickOf(int gun, float t) {
    const float size = gun == 0 ? 1.0f : gun == 3 ? 1.6f : gun == 4 ? 1.4f : 0.55f;
    const float rise = gun == 0 ? 0.05f : 0.03f, home = gun == 0 || gun >= 3 ? 0.22f : 0.1f;
    const float k = t < rise ? smooth(t / rise) : 1 - smooth((t - rise) / home);
    return {{0, 0.01f * k * size, -0.045f * k * size},
            euler(-7 * k * size, 0.8f * k * size, 1.5f * k * size)};
}

animation::Clip fire(const animation::Skeleton& k, int gun) {
    const float length = gun == 3 ? 0.9f : gun == 4 ? 1.3f : gun == 0 ? 0.3f : 0.12f;
    std::vector<animation::ClipEvent> events;
    if (gun == 3) events = {{0.42f, "pump"}};
    if (gun == 4) events = {{0.55f, "bolt"}};
    return bake(
        k, "fire_" + std::to_string(gun), length, false,
        [gun](Poser& p, float t) {
            Hold h = ready(gun);
            h.gunInEye = h.gunInEye * kickOf(gun, t);
            const GunLayout layout = gunLayout(gun);
            if (gun == 0 || gun == 1 || gun == 2) {
                // The slide or bolt cycles with the shot.
                const float cycle = gun == 0 ? 0.08f : 0.05f;
                const float s = t < cycle ? std::sin(Pi * t / cycle) : 0;
                h.slide = layout.slideTravel * s;
            } else if (gun == 3) {
                // The pump: back and forward, the gun dipping towards the left hand.
                const Curve pump{{0.3f, 0}, {0.45f, 1}, {0.6f, 0}};
                const float u = pump.at(t);
                h.slide = layout.slideTravel * u;
                h.leftAway = u;
                h.leftHand = h.gunInEye * Frame{layout.support + layout.slideTravel, supportTurn(gun)};
                h.gunInEye = h.gunInEye * Frame{{0, 0, 0}, euler(2 * u, 0, -4 * u)};
            } else {
                // The bolt: the right hand up, back, forward and down, the gun rolled to meet it
                // and brought in towards the middle, the hand working it clear of the buttons
                // in the lower right.
                const Curve away{{0.25f, 0}, {0.4f, 1}, {0.95f, 1}, {1.15f, 0}};
                const Curve back{{0.45f, 0}, {0.58f, 1}, {0.72f, 1}, {0.85f, 0}};
                const float a = away.at(t), b = back.at(t);
                h.gunInEye = Frame{{-0.045f * a, 0.012f * a, 0}, Quaternion::identity()} * h.gunInEye *
                             Frame{{0, 0.01f * a, 0}, euler(-3 * a, 0, 12 * a)};
                h.rightAway = a;
                h.rightHand = h.gunInEye * Frame{Vector3{0.052f, 0.036f, -0.03f} + layout.slideTravel * b,
                                                 euler(0, 0, -90) * Quaternion::AngleAxis(-60, {1, 0, 0})};
                h.slide = layout.slideTravel * b;
            }
            apply(p, h);
        },
        std::move(events), 60);
}

// A magazine change: tilt the gun, the left hand takes the magazine down out of view, brings
// the new one up, pushes it in, works the slide or handle. The shotgun loads three shells.
animation::Clip reload(const animation::Skeleton& k, int gun) {
    const float length = reloadTime(gun);
    const GunLayout layout = gunLayout(gun);
    std::vector<animation::ClipEvent> events;
    const float f = length; // times below are fractions of the clip
    if (gun == 3)
        events = {{0.25f * f, "shell"}, {0.45f * f, "shell"}, {0.65f * f, "shell"}, {0.86f * f, "pump"}};
    else
        events = {{0.22f * f, "magazine_out"}, {0.62f * f, "magazine_in"}, {0.82f * f, "bolt"}};
    return bake(
        k, "reload_" + std::to_string(gun), length, false,
        [=](Poser& p, float t) {
            const float u = t / length;
            Hold h = ready(gun);
            const Curve tilt{{0, 0}, {0.12f, 1}, {0.85f, 1}, {1, 0}};
            const float tl = tilt.at(u);
            // Up, rolled right and turned in, so that the magazine well faces the view.
            h.gunInEye = {lerp(h.gunInEye.position, h.gunInEye.position + Vector3{-0.03f, 0.02f, -0.02f}, tl),
                          engine::Quaternion::Slerp(h.gunInEye.rotation, euler(-18, -20, 30), tl)};
            const Frame seat = h.gunInEye * Frame{layout.magazineSeat, euler(0, 0, 90)};
            const Frame below = {Vector3{-0.1f, -0.55f, 0.25f}, euler(0, 0, 90)};
            if (gun == 3) {
                // Three shells pushed in at the gate, the hand going down for each, then the pump.
                const float cycle = std::fmod(std::max(0.0f, u - 0.12f) / 0.2f, 1.0f);
                const float shells = u > 0.12f && u < 0.72f ? std::sin(Pi * cycle) : 0;
                const Frame gate =
                    h.gunInEye * Frame{layout.magazineSeat + Vector3{0, -0.03f, 0}, euler(0, 0, 90)};
                const Frame down = {gate.position + Vector3{-0.05f, -0.2f, -0.05f}, gate.rotation};
                const Curve toGate{{0.05f, 0}, {0.14f, 1}, {0.72f, 1}, {0.78f, 0}};
                h.leftAway = toGate.at(u);
                h.leftHand = {lerp(gate.position, down.position, shells), gate.rotation};
                const Curve pump{{0.8f, 0}, {0.86f, 1}, {0.92f, 0}};
                h.slide = layout.slideTravel * pump.at(u);
            } else {
                // To the magazine, down out of view with it, back with the new one, in.
                const Curve toMag{{0.08f, 0}, {0.2f, 1}, {0.7f, 1}, {0.8f, 0}};
                const Curve drop{{0.24f, 0}, {0.38f, 1}, {0.46f, 1}, {0.6f, 0}};
                h.leftAway = toMag.at(u);
                const float d = drop.at(u);
                h.leftHand = {lerp(seat.position, below.position, d),
                              engine::Quaternion::Slerp(seat.rotation, below.rotation, d)};
                h.magazineInLeftHand = u > 0.2f && u < 0.62f;
                // The slide or charging handle, worked by the left hand (the pistol's slide let go).
                const Curve pull{{0.76f, 0}, {0.82f, 1}, {0.88f, 0}};
                const float s = pull.at(u);
                h.slide = layout.slideTravel * s;
                if (gun != 0) {
                    const Curve toHandle{{0.7f, 0}, {0.76f, 1}, {0.88f, 1}, {0.95f, 0}};
                    const float a = toHandle.at(u);
                    const Frame handle =
                        h.gunInEye *
                        Frame{Vector3{-0.03f, 0.07f, -0.05f} + layout.slideTravel * s, euler(0, 0, 90)};
                    if (a > 0) {
                        h.leftAway = std::max(h.leftAway, a);
                        h.leftHand = {lerp(h.leftHand.position, handle.position, a),
                                      engine::Quaternion::Slerp(h.leftHand.rotation, handle.rotation, a)};
                    }
                }
            }
            apply(p, h);
        },
        std::move(events));
}

animation::Clip draw(const animation::Skeleton& k, int gun) {
    return bake(k, "draw_" + std::to_string(gun), 0.4f, false, [gun](Poser& p, float t) {
        Hold h = ready(gun);
        const float u = 1 - smooth(t / 0.4f);
        h.gunInEye = Frame{{0.02f * u, -0.3f * u, -0.05f * u}, euler(35 * u, 10 * u, 20 * u)} * h.gunInEye;
        apply(p, h);
    });
}
} // namespace

float fireInterval(int gun) {
    constexpr float intervals[GunCount] = {0.5f, 0.1f, 0.125f, 1.0f, 1.43f};
    return intervals[gun];
}

float reloadTime(int gun) {
    constexpr float times[GunCount] = {1.2f, 1.6f, 2.0f, 2.4f, 2.8f};
    return times[gun];
}

std::vector<animation::Clip> armsClips() {
    const animation::Skeleton k = armsSkeleton();
    std::vector<animation::Clip> clips;
    for (int g = 0; g < GunCount; ++g)
        for (animation::Clip c : {idle(k, g), walk(k, g), fire(k, g), reload(k, g), draw(k, g)})
            clips.push_back(std::move(c));
    return clips;
}

} // namespace chargen
