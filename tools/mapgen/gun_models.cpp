/*
 * Builds each gun as one "Model" object out of coloured primitives and turns the five models into
 * prefab files. gunModel picks a builder by index, and addGunModelPrefabs goes through it for
 * every index below GunCount, so a prefab and a direct call with the same index give the same
 * model. Every part is placed on its own in the gun's frame, so moving or resizing one does not
 * carry its neighbours along.
 */
#include "mapgen/gun_models.h"

namespace mapgen {

namespace {
const Colour Steel{0.2, 0.2, 0.22}, Black{0.09, 0.09, 0.1}, Polymer{0.14, 0.14, 0.15}, Wood{0.45, 0.28, 0.14},
    Olive{0.3, 0.33, 0.21}, Tan{0.55, 0.47, 0.33};

// A grip, raked back as a hand holds it.
Obj grip(Colour c, V3 at, V3 size) {
    // This tilt has the opposite sign to that of the angled magazines below, so grip and magazine
    // lean opposite ways.
    return shape("Grip", "Cube", c, at, size).rotated({12, 0, 0});
}

Obj pistol() {
    Obj m("Model");
    m.child(shape("Slide", "Cube", Steel, {0, 0.036, 0.06}, {0.03, 0.032, 0.19}));
    m.child(shape("Frame", "Cube", Polymer, {0, 0.01, 0.05}, {0.028, 0.022, 0.16}));
    m.child(grip(Polymer, {0, -0.04, -0.008}, {0.027, 0.085, 0.042}));
    m.child(shape("TriggerGuard", "Cube", Black, {0, -0.012, 0.045}, {0.009, 0.02, 0.045}));
    // The slide's front face is at 0.06 + 0.19 / 2 = 0.155. The muzzle spans 0.154 to 0.158, so it
    // shows in front of the slide instead of sharing its face.
    m.child(shape("Muzzle", "Cube", Black, {0, 0.036, 0.156}, {0.014, 0.014, 0.004}));
    m.child(shape("FrontSight", "Cube", Black, {0, 0.055, 0.145}, {0.005, 0.008, 0.006}));
    m.child(shape("RearSight", "Cube", Black, {0, 0.055, -0.025}, {0.02, 0.008, 0.006}));
    return m;
}

Obj smg() {
    Obj m("Model");
    m.child(shape("Receiver", "Cube", Polymer, {0, 0.02, 0.08}, {0.045, 0.06, 0.3}));
    // Starts at 0.22, inside the receiver that ends at 0.23, so no gap shows between them.
    m.child(shape("Barrel", "Cube", Black, {0, 0.03, 0.27}, {0.02, 0.02, 0.1}));
    m.child(shape("Magazine", "Cube", Steel, {0, -0.07, 0.13}, {0.028, 0.13, 0.038}).rotated({-8, 0, 0}));
    m.child(grip(Polymer, {0, -0.045, 0}, {0.03, 0.08, 0.04}));
    m.child(shape("Stock", "Cube", Black, {0, 0.01, -0.12}, {0.03, 0.045, 0.12}));
    m.child(shape("Sight", "Cube", Black, {0, 0.06, 0.06}, {0.012, 0.022, 0.03}));
    return m;
}

Obj assaultRifle() {
    Obj m("Model");
    m.child(shape("Receiver", "Cube", Olive, {0, 0.02, 0.1}, {0.05, 0.075, 0.34}));
    // Handguard and barrel each begin 0.01 inside the part behind: the receiver ends at 0.27 and
    // the handguard starts at 0.26, ends at 0.46, and the barrel starts at 0.45.
    m.child(shape("Handguard", "Cube", Black, {0, 0.025, 0.36}, {0.046, 0.055, 0.2}));
    m.child(shape("Barrel", "Cube", Steel, {0, 0.03, 0.53}, {0.018, 0.018, 0.16}));
    m.child(shape("Magazine", "Cube", Steel, {0, -0.085, 0.15}, {0.032, 0.15, 0.055}).rotated({-12, 0, 0}));
    m.child(grip(Black, {0, -0.05, -0.01}, {0.032, 0.085, 0.04}));
    m.child(shape("Stock", "Cube", Olive.scaled(0.8), {0, 0.005, -0.17}, {0.04, 0.085, 0.2}));
    m.child(shape("Sight", "Cube", Black, {0, 0.07, 0.08}, {0.016, 0.024, 0.12}));
    return m;
}

Obj shotgun() {
    Obj m("Model");
    m.child(shape("Receiver", "Cube", Steel, {0, 0.02, 0.07}, {0.05, 0.07, 0.2}));
    m.child(shape("Barrel", "Cube", Black, {0, 0.04, 0.42}, {0.032, 0.032, 0.5}));
    m.child(shape("Tube", "Cube", Steel, {0, 0.005, 0.35}, {0.028, 0.026, 0.36}));
    // Has the tube's centre line but a larger cross-section (0.044 by 0.042 against 0.028 by
    // 0.026), so it encloses the tube from z 0.22 to 0.38.
    m.child(shape("Pump", "Cube", Wood, {0, 0.005, 0.3}, {0.044, 0.042, 0.16}));
    m.child(grip(Wood, {0, -0.04, -0.04}, {0.036, 0.07, 0.05}));
    m.child(shape("Stock", "Cube", Wood, {0, -0.015, -0.2}, {0.042, 0.085, 0.28}).rotated({-6, 0, 0}));
    return m;
}

Obj sniperRifle() {
    Obj m("Model");
    m.child(shape("Body", "Cube", Tan, {0, 0.015, 0.08}, {0.05, 0.07, 0.42}));
    m.child(shape("Barrel", "Cube", Black, {0, 0.03, 0.52}, {0.02, 0.02, 0.48}));
    // A cylinder stands along y, so the quarter turn about x lays it along the barrel.
    m.child(shape("Scope", "Cylinder", Black, {0, 0.09, 0.1}, {0.042, 0.13, 0.042}, 0).rotated({90, 0, 0}));
    m.child(shape("ScopeMount", "Cube", Steel, {0, 0.062, 0.1}, {0.02, 0.02, 0.08}));
    m.child(shape("Magazine", "Cube", Steel, {0, -0.045, 0.12}, {0.03, 0.05, 0.06}));
    m.child(grip(Tan.scaled(0.85), {0, -0.045, -0.03}, {0.034, 0.08, 0.045}));
    m.child(shape("Stock", "Cube", Tan.scaled(0.85), {0, 0, -0.24}, {0.044, 0.1, 0.28}));
    return m;
}
} // namespace

Obj gunModel(int index) {
    switch (index) {
    case 0:
        return pistol();
    case 1:
        return smg();
    case 2:
        return assaultRifle();
    case 3:
        return shotgun();
    // Every index outside 0 to 3 ends here, not just 4; a sixth gun needs its own case as well as
    // a larger GunCount.
    default:
        return sniperRifle();
    }
}

void addGunModelPrefabs(std::map<std::string, std::string>& files) {
    for (int i = 0; i < GunCount; ++i)
        files["prefabs/guns/GunModel" + std::to_string(i) + ".json"] = writeSceneJson(gunModel(i).json());
}

} // namespace mapgen
