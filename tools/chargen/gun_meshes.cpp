#include "chargen/gun_meshes.h"

#include "chargen/mesh_builder.h"

#include <cmath>
#include <numbers>

namespace chargen {

namespace {
enum GunBone { Body = 0, Mag = 1, Moving = 2 };

// Finishes a shade lighter than the real ones, so that a gun held in the view reads its parts
// under the sun and in the shade alike.
const Color Steel{0.38f, 0.38f, 0.41f, 1}, Black{0.16f, 0.16f, 0.17f, 1}, Polymer{0.22f, 0.22f, 0.23f, 1},
    Wood{0.42f, 0.25f, 0.12f, 1}, DarkWood{0.3f, 0.17f, 0.08f, 1}, Olive{0.28f, 0.3f, 0.2f, 1},
    Tan{0.55f, 0.47f, 0.33f, 1}, Bright{0.55f, 0.55f, 0.58f, 1}, Glass{0.15f, 0.3f, 0.35f, 1};

// A tube along z of the given radius from z0 to z1 round (x, y): barrels, scopes, tubes.
void tube(MeshBuilder& b, float x, float y, float z0, float z1, float r0, float r1, Color c, int bone,
          int segments = 12, float squareness = 2) {
    Ring a, e;
    a.centre = {x, y, z0};
    e.centre = {x, y, z1};
    for (Ring* r : {&a, &e}) {
        r->side = {1, 0, 0};
        r->front = {0, 1, 0};
        r->squareness = squareness;
        r->skin = chargen::bone(bone);
    }
    a.halfSide = a.halfFront = r0;
    e.halfSide = e.halfFront = r1;
    e.v = 1;
    const Ring rings[] = {a, e};
    b.loft(rings, segments, {}, c, true, true);
}

// A tube of several radii along z: (z, radius) pairs.
void profiledTube(MeshBuilder& b, float x, float y, std::initializer_list<Vector2> zr, Color c, int bone,
                  int segments = 14) {
    std::vector<Ring> rings;
    for (Vector2 p : zr) {
        Ring r;
        r.centre = {x, y, p.x};
        r.side = {1, 0, 0};
        r.front = {0, 1, 0};
        r.halfSide = r.halfFront = p.y;
        r.skin = chargen::bone(bone);
        rings.push_back(r);
    }
    b.loft(rings, segments, {}, c, true, true);
}

void slab(MeshBuilder& b, std::initializer_list<Vector2> profile, float halfWidth, Color c, int bone,
          Vector3 at = {}) {
    const std::vector<Vector2> p(profile);
    b.extrude(p, halfWidth, at, c, chargen::bone(bone));
}

void box(MeshBuilder& b, Vector3 centre, Vector3 size, Color c, int bone) {
    const float x = size.z / 2, y = size.y / 2;
    slab(b, {{-x, -y}, {x, -y}, {x, y}, {-x, y}}, size.x / 2, c, bone, centre);
}

// A hand's grip, raked back.
void grip(MeshBuilder& b, Color c, float halfWidth, float length = 0.095f) {
    const float rake = 0.3f; // z back per metre down
    slab(b,
         {{-0.022f, 0.004f},
          {0.02f, 0.004f},
          {0.02f - rake * length + 0.004f, -length},
          {-0.026f - rake * length, -length + 0.006f},
          {-0.03f - rake * length * 0.5f, -length * 0.5f}},
         halfWidth, c, Body);
}

void triggerGuard(MeshBuilder& b, float z, Color c) {
    // A U under the receiver, open at the top.
    slab(b,
         {{z - 0.01f, 0.0f},
          {z - 0.01f, -0.03f},
          {z + 0.05f, -0.03f},
          {z + 0.058f, 0.0f},
          {z + 0.05f, 0.0f},
          {z + 0.046f, -0.024f},
          {z - 0.004f, -0.024f},
          {z - 0.004f, 0.0f}},
         0.005f, c, Body);
    slab(b, {{z + 0.012f, 0.0f}, {z + 0.02f, -0.018f}, {z + 0.016f, -0.02f}, {z + 0.008f, 0.0f}}, 0.003f,
         Black, Body);
}

animation::ModelMesh pistol() {
    MeshBuilder b;
    // Slide: bevelled front, the ejection port a darker notch on top.
    slab(b,
         {{-0.04f, 0.018f},
          {0.15f, 0.018f},
          {0.155f, 0.03f},
          {0.15f, 0.05f},
          {-0.036f, 0.052f},
          {-0.042f, 0.04f}},
         0.0145f, Steel, Moving);
    box(b, {0, 0.0525f, 0.04f}, {0.018f, 0.002f, 0.04f}, Black, Moving);
    box(b, {0, 0.056f, 0.14f}, {0.004f, 0.008f, 0.006f}, Black, Moving);    // front sight
    box(b, {0, 0.056f, -0.03f}, {0.02f, 0.008f, 0.008f}, Black, Moving);    // rear sight
    tube(b, 0, 0.034f, 0.15f, 0.158f, 0.0065f, 0.0065f, Black, Moving, 10); // the muzzle's mouth
    // Frame under it: dust cover, trigger guard.
    slab(b, {{-0.03f, 0.0f}, {0.145f, 0.0f}, {0.145f, 0.02f}, {-0.03f, 0.02f}}, 0.0135f, Polymer, Body);
    triggerGuard(b, 0.018f, Polymer);
    grip(b, Polymer, 0.0155f);
    // The magazine, inside the grip but for its base plate.
    slab(b, {{-0.022f, -0.0f}, {0.012f, -0.0f}, {-0.016f, -0.094f}, {-0.05f, -0.094f}}, 0.0115f, Steel, Mag);
    slab(b, {{-0.056f, -0.1f}, {-0.012f, -0.1f}, {-0.012f, -0.092f}, {-0.054f, -0.09f}}, 0.0165f, Black, Mag);
    return std::move(b.mesh());
}

animation::ModelMesh smg() {
    MeshBuilder b;
    // Receiver: a round-topped body.
    profiledTube(b, 0, 0.032f, {{-0.07f, 0.026f}, {-0.065f, 0.03f}, {0.2f, 0.03f}, {0.205f, 0.024f}}, Black,
                 Body, 14);
    slab(b, {{-0.06f, 0.0f}, {0.17f, 0.0f}, {0.17f, 0.03f}, {-0.06f, 0.03f}}, 0.02f, Polymer, Body);
    // Handguard, fatter, with the barrel and its front sight ring ahead.
    profiledTube(b, 0, 0.028f, {{0.19f, 0.024f}, {0.2f, 0.031f}, {0.31f, 0.03f}, {0.315f, 0.022f}}, Polymer,
                 Body, 12);
    tube(b, 0, 0.034f, 0.31f, 0.37f, 0.01f, 0.01f, Black, Body, 10);
    box(b, {0, 0.07f, 0.3f}, {0.006f, 0.02f, 0.012f}, Black, Body);
    box(b, {0, 0.068f, -0.02f}, {0.02f, 0.016f, 0.02f}, Black, Body);
    // Curved magazine ahead of the grip.
    slab(b,
         {{0.07f, 0.0f},
          {0.105f, 0.0f},
          {0.118f, -0.07f},
          {0.14f, -0.15f},
          {0.108f, -0.158f},
          {0.088f, -0.075f}},
         0.013f, Steel, Mag);
    triggerGuard(b, 0.0f, Polymer);
    grip(b, Polymer, 0.016f, 0.09f);
    // Retracted stock: two bars and a butt plate.
    for (float x : {-0.014f, 0.014f}) tube(b, x, 0.028f, -0.27f, -0.06f, 0.005f, 0.005f, Steel, Body, 8);
    slab(b, {{-0.285f, -0.04f}, {-0.265f, -0.04f}, {-0.265f, 0.06f}, {-0.285f, 0.06f}}, 0.02f, Black, Body);
    // Charging handle, on the left at the front.
    box(b, {-0.03f, 0.045f, 0.16f}, {0.02f, 0.008f, 0.012f}, Steel, Moving);
    return std::move(b.mesh());
}

animation::ModelMesh assaultRifle(bool far) {
    MeshBuilder b;
    b.far = far;
    // Upper and lower receiver.
    slab(b, {{-0.075f, 0.02f}, {0.22f, 0.02f}, {0.22f, 0.062f}, {-0.075f, 0.062f}}, 0.022f, Olive, Body);
    slab(b, {{-0.07f, -0.012f}, {0.15f, -0.012f}, {0.165f, 0.02f}, {-0.08f, 0.02f}, {-0.085f, 0.005f}}, 0.02f,
         Olive, Body);
    // The rail on top, its slots darker.
    box(b, {0, 0.068f, 0.08f}, {0.02f, 0.012f, 0.3f}, Black, Body);
    for (int i = 0; i < 9 && !far; ++i)
        box(b, {0, 0.075f, -0.04f + 0.028f * static_cast<float>(i)}, {0.022f, 0.004f, 0.01f}, Polymer, Body);
    // A red-dot sight on the rail.
    profiledTube(b, 0, 0.098f, {{0.02f, 0.017f}, {0.025f, 0.021f}, {0.09f, 0.021f}, {0.095f, 0.017f}}, Black,
                 Body, 12);
    if (!far) tube(b, 0, 0.098f, 0.094f, 0.096f, 0.015f, 0.015f, Glass, Body, 12);
    box(b, {0, 0.082f, 0.058f}, {0.018f, 0.012f, 0.04f}, Black, Body);
    // Handguard with rails, barrel, front sight and flash hider.
    profiledTube(b, 0, 0.04f, {{0.215f, 0.028f}, {0.22f, 0.033f}, {0.45f, 0.033f}, {0.455f, 0.026f}}, Black,
                 Body, 8);
    tube(b, 0, 0.042f, 0.45f, 0.6f, 0.009f, 0.009f, Steel, Body, 10);
    profiledTube(b, 0, 0.042f, {{0.6f, 0.013f}, {0.65f, 0.013f}, {0.652f, 0.009f}}, Black, Body, 8);
    slab(b, {{0.44f, 0.07f}, {0.455f, 0.07f}, {0.46f, 0.05f}, {0.435f, 0.05f}}, 0.005f, Black, Body);
    // The magazine, curved forward.
    slab(b,
         {{0.07f, -0.01f},
          {0.135f, -0.01f},
          {0.155f, -0.1f},
          {0.185f, -0.2f},
          {0.125f, -0.21f},
          {0.1f, -0.105f}},
         0.016f, Steel, Mag);
    triggerGuard(b, 0.002f, Olive);
    grip(b, Black, 0.017f);
    // The stock: a tube and a butt.
    tube(b, 0, 0.035f, -0.24f, -0.07f, 0.014f, 0.014f, Black, Body, 10);
    slab(b, {{-0.33f, -0.06f}, {-0.3f, -0.065f}, {-0.19f, 0.015f}, {-0.19f, 0.058f}, {-0.33f, 0.062f}},
         0.021f, Color{0.22f, 0.24f, 0.16f, 1}, Body);
    slab(b, {{-0.342f, -0.062f}, {-0.33f, -0.062f}, {-0.33f, 0.062f}, {-0.342f, 0.06f}}, 0.022f, Black, Body);
    // Charging handle at the back of the upper.
    box(b, {0, 0.062f, -0.07f}, {0.03f, 0.01f, 0.02f}, Black, Moving);
    return std::move(b.mesh());
}

animation::ModelMesh shotgun() {
    MeshBuilder b;
    slab(b, {{-0.06f, -0.005f}, {0.16f, -0.005f}, {0.16f, 0.055f}, {-0.04f, 0.058f}, {-0.065f, 0.04f}},
         0.024f, Steel, Body);
    tube(b, 0, 0.042f, 0.16f, 0.72f, 0.012f, 0.012f, Black, Body, 12);
    tube(b, 0, 0.008f, 0.16f, 0.63f, 0.011f, 0.011f, Steel, Body, 10);
    tube(b, 0, 0.008f, 0.63f, 0.64f, 0.012f, 0.011f, Black, Body, 10);
    box(b, {0, 0.058f, 0.7f}, {0.006f, 0.006f, 0.006f}, Bright, Body);
    // The pump: a grooved wooden forend on the tube.
    profiledTube(b, 0, 0.012f,
                 {{0.24f, 0.018f},
                  {0.25f, 0.024f},
                  {0.28f, 0.024f},
                  {0.285f, 0.021f},
                  {0.295f, 0.024f},
                  {0.33f, 0.024f},
                  {0.335f, 0.021f},
                  {0.345f, 0.024f},
                  {0.4f, 0.024f},
                  {0.41f, 0.018f}},
                 Wood, Moving, 12);
    // The loading gate under the receiver, where the shells go in.
    box(b, {0, -0.007f, 0.1f}, {0.03f, 0.004f, 0.08f}, Black, Mag);
    triggerGuard(b, 0.0f, Black);
    // Wooden grip and stock, one piece.
    slab(b,
         {{-0.06f, 0.035f},
          {-0.025f, 0.0f},
          {-0.02f, -0.05f},
          {-0.05f, -0.085f},
          {-0.09f, -0.075f},
          {-0.37f, -0.075f},
          {-0.37f, 0.045f},
          {-0.2f, 0.03f}},
         0.021f, Wood, Body);
    slab(b, {{-0.385f, -0.08f}, {-0.37f, -0.08f}, {-0.37f, 0.05f}, {-0.385f, 0.048f}}, 0.023f, Black, Body);
    return std::move(b.mesh());
}

animation::ModelMesh sniperRifle() {
    MeshBuilder b;
    // The stock and body in one long piece.
    slab(b,
         {{-0.42f, -0.09f},
          {-0.3f, -0.075f},
          {-0.13f, -0.02f},
          {-0.06f, -0.02f},
          {-0.03f, -0.1f},
          {0.01f, -0.1f},
          {0.0f, -0.02f},
          {0.34f, -0.01f},
          {0.35f, 0.025f},
          {-0.05f, 0.03f},
          {-0.2f, 0.04f},
          {-0.42f, 0.05f}},
         0.022f, Tan, Body);
    slab(b, {{-0.435f, -0.095f}, {-0.42f, -0.095f}, {-0.42f, 0.055f}, {-0.435f, 0.052f}}, 0.024f, Black,
         Body);
    // Action, barrel and muzzle brake.
    tube(b, 0, 0.04f, -0.06f, 0.14f, 0.018f, 0.018f, Steel, Body, 12);
    tube(b, 0, 0.04f, 0.14f, 0.86f, 0.012f, 0.009f, Black, Body, 10);
    profiledTube(b, 0, 0.04f, {{0.86f, 0.013f}, {0.91f, 0.013f}, {0.912f, 0.008f}}, Black, Body, 8);
    // The scope: bells, tube, turrets, lenses; rings to the action.
    profiledTube(b, 0, 0.095f,
                 {{-0.09f, 0.02f},
                  {-0.085f, 0.022f},
                  {-0.04f, 0.022f},
                  {-0.02f, 0.016f},
                  {0.14f, 0.016f},
                  {0.19f, 0.026f},
                  {0.24f, 0.026f},
                  {0.245f, 0.023f}},
                 Black, Body, 14);
    tube(b, 0, 0.095f, 0.243f, 0.246f, 0.022f, 0.022f, Glass, Body, 14);
    tube(b, 0, 0.095f, -0.092f, -0.088f, 0.019f, 0.019f, Glass, Body, 14);
    box(b, {0, 0.118f, 0.06f}, {0.018f, 0.02f, 0.018f}, Black, Body);
    box(b, {0.022f, 0.095f, 0.06f}, {0.02f, 0.018f, 0.018f}, Black, Body);
    for (float z : {-0.0f, 0.12f}) box(b, {0, 0.068f, z}, {0.026f, 0.03f, 0.016f}, Steel, Body);
    // The bolt handle on the right, with its knob.
    box(b, {0.03f, 0.042f, -0.03f}, {0.04f, 0.008f, 0.008f}, Steel, Moving);
    tube(b, 0.052f, 0.036f, -0.04f, -0.02f, 0.009f, 0.009f, Black, Moving, 8);
    // Box magazine, and a bipod folded under the front.
    box(b, {0, -0.035f, 0.09f}, {0.03f, 0.04f, 0.07f}, Black, Mag);
    for (float x : {-0.01f, 0.01f}) tube(b, x, -0.025f, 0.12f, 0.32f, 0.0045f, 0.0045f, Steel, Body, 6);
    return std::move(b.mesh());
}
} // namespace

animation::ModelMesh gunMesh(int index, bool far) {
    animation::ModelMesh mesh;
    switch (index) {
    case 0:
        mesh = pistol();
        break;
    case 1:
        mesh = smg();
        break;
    case 2:
        mesh = assaultRifle(far);
        break;
    case 3:
        mesh = shotgun();
        break;
    default:
        mesh = sniperRifle();
        break;
    }
    // Bound in the gun's own space: the gun's joints stand at its origin.
    mesh.bones = {{"weapon", {}}, {"magazine", {}}, {"slide", {}}};
    return mesh;
}

GunLayout gunLayout(int index) {
    switch (index) {
    case 0:
        return {{-0.01f, -0.045f, -0.005f}, {0, -0.14f, -0.04f},
                {-0.03f, -0.09f, 0},        {0, 0, -0.028f},
                {0, 0.034f, 0.158f},        0};
    case 1:
        return {{0, -0.004f, 0.25f}, {0, -0.2f, 0.03f},  {0, -0.08f, 0.11f},
                {0, 0, -0.05f},      {0, 0.034f, 0.37f}, -0.285f};
    case 2:
        return {{0, 0.01f, 0.34f}, {0, -0.24f, 0.04f},  {0, -0.11f, 0.13f},
                {0, 0, -0.06f},    {0, 0.042f, 0.652f}, -0.342f};
    case 3:
        return {{0, -0.005f, 0.33f}, {0, -0.04f, 0},     {0, -0.007f, 0.1f},
                {0, 0, -0.09f},      {0, 0.042f, 0.72f}, -0.385f};
    default:
        return {{0, -0.02f, 0.26f}, {0, -0.12f, 0.02f}, {0, -0.035f, 0.09f},
                {0, 0, -0.07f},     {0, 0.04f, 0.912f}, -0.435f};
    }
}

} // namespace chargen
