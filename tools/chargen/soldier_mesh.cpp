/*
 * Builds the soldier's body and the first-person arms as skinned meshes, by lofting stacks of
 * rings and adding rounded boxes. The two public functions each make a skeleton, a Poser over it
 * and a MeshBuilder, send the builder through the part functions, then take the mesh out and give
 * it its bones. Head, helmet and trunk stand at fixed heights, while legs and arms start from
 * joint positions, so a changed rest pose moves the limbs but not the trunk. Weights name joints
 * by number, so the bones must keep the skeleton's joint order. The builder's far flag, set before
 * the first part, leaves out small pieces.
 */
#include "chargen/soldier_mesh.h"

#include "chargen/body_parts.h"

#include <cmath>

namespace chargen {

namespace {
// The mesh's bones are the skeleton's joints, bound at rest.
void bindToSkeleton(animation::ModelMesh& mesh, const animation::Skeleton& skeleton) {
    std::vector<animation::Affine> model;
    skeleton.modelSpace(skeleton.restPose(), model);
    // Bone j must be joint j, because the skin weights were made from joint numbers. This holds
    // only if mesh.bones is empty on entry. The inverse takes a vertex from model space to the
    // joint's own space at rest.
    for (int j = 0; j < skeleton.jointCount(); ++j)
        mesh.bones.push_back({skeleton.joint(j).name, model[static_cast<size_t>(j)].rigidInverse()});
}

// Positions come back in the order the joints are given, from the root of the limb to its end, as
// the stations' t values count along them.
std::vector<Vector3> chainOf(const Poser& p, std::initializer_list<int> joints) {
    std::vector<Vector3> out;
    for (int j : joints) out.push_back(p.model(j).position);
    return out;
}

// A ring round the body's vertical axis at height y.
Ring level(float y, float halfSide, float halfFront, float z, animation::SkinInfluence skin, float v,
           float squareness = 2.4f, float shade = 1) {
    // Side and front keep the Ring's own defaults here; a ring that is not horizontal, such as an
    // ear's, has to set them afterwards.
    Ring r;
    r.centre = {0, y, z};
    r.halfSide = halfSide;
    r.halfFront = halfFront;
    r.squareness = squareness;
    r.skin = skin;
    r.v = v;
    r.shade = shade;
    return r;
}

// The weights of the trunk by height: hips, spine, chest, neck, with soft changes between.
animation::SkinInfluence trunk(float y) {
    // Each blend starts where the last band ended, so the weights have no jump. At y = 1.18 the
    // share is (1.18 - 1.1) / 0.16 = 0.5, half spine and half chest. The min holds the share at 1
    // above 1.53, the top of the collar.
    if (y < 1.0f) return bone(Hips);
    if (y < 1.1f) return blend(Hips, Spine, (y - 1.0f) / 0.1f);
    if (y < 1.26f) return blend(Spine, Chest, (y - 1.1f) / 0.16f);
    if (y < 1.49f) return bone(Chest);
    return blend(Chest, Neck, std::min(1.0f, (y - 1.49f) / 0.04f));
}

void head(MeshBuilder& b) {
    // Height, half width, half depth, forward offset: jaw, cheeks, eyes, brow, crown.
    struct Section {
        float y, w, d, z;
    };
    // The rings must run in order of height. The last has no width or depth, which draws the crown
    // to a point.
    const Section sections[] = {{1.555f, 0.046f, 0.05f, 0.0f},     {1.6f, 0.056f, 0.062f, 0.016f},
                                {1.63f, 0.066f, 0.078f, 0.02f},    {1.665f, 0.074f, 0.09f, 0.016f},
                                {1.705f, 0.078f, 0.096f, 0.011f},  {1.745f, 0.08f, 0.098f, 0.002f},
                                {1.785f, 0.075f, 0.092f, -0.004f}, {1.82f, 0.058f, 0.072f, -0.009f},
                                {1.848f, 0.026f, 0.032f, -0.012f}, {atlas::HeadTop, 0.0f, 0.0f, -0.012f}};
    std::vector<Ring> rings;
    for (const Section& s : sections) {
        // Only the lowest ring, at 1.555, is shared with the neck; from 1.6 up the head moves as
        // one stiff piece.
        Ring r = level(s.y, s.w, s.d, s.z, s.y < 1.6f ? blend(Neck, Head, 0.6f) : bone(Head),
                       atlas::headV(s.y), 2.1f);
        rings.push_back(r);
    }
    b.loft(rings, 14, atlas::Face, Color::white(), false, false);
    if (b.far) return;
    // The nose, a wedge on the face's front.
    const float noseZ = 0.011f + 0.096f - 0.006f;
    const Vector2 nose[] = {{0, 0}, {0.022f, -0.004f}, {0.0f, 0.045f}};
    // One point of the face's picture, on the nose line at height 1.69, colours the whole wedge,
    // and the grey tint darkens it a little. Its z of 0.101 lies just behind the face's front,
    // 0.011 + 0.096 = 0.107 at height 1.705, so the wedge is rooted in the head.
    b.extrude(nose, 0.011f, {0, 1.665f, noseZ}, Color{0.86f, 0.86f, 0.86f, 1}, bone(Head),
              Quaternion::identity(), UvRect::point(atlas::Face.at(0.5f, atlas::headV(1.69f))));
    // Ears.
    for (float side : {-1.0f, 1.0f}) {
        Ring a = level(1.685f, 0.012f, 0.02f, 0, bone(Head), 0.4f, 2, 0.85f);
        a.centre = {side * 0.078f, 1.69f, -0.004f};
        // These axes stand the ring upright, facing sideways, so halfSide is now the ear's height
        // and halfFront its depth. The loft then runs outwards from the head, x = 0.078 to 0.09 to
        // 0.094.
        a.side = {0, 1, 0};
        a.front = {0, 0, 1};
        Ring c = a;
        c.centre.x += side * 0.012f;
        c.halfSide = 0.022f;
        c.halfFront = 0.016f;
        Ring e = c;
        e.centre.x += side * 0.004f;
        e.halfSide = 0.01f;
        e.halfFront = 0.008f;
        const Ring ear[] = {a, c, e};
        // u = 0.28 is 0.22 from the nose line at 0.5, the middle of the patch that the face's
        // painter shades for ears at v = 0.45. Both ears can use the one point since that patch is
        // painted on both sides.
        b.loft(ear, 8, UvRect::point(atlas::Face.at(0.28f, 0.45f)), Color{0.9f, 0.9f, 0.9f, 1}, false, true);
    }
}

void helmet(MeshBuilder& b) {
    // A shell over the crown, its rim folded in to the head so that no gap shows.
    std::vector<Ring> rings;
    // The three arrays are read with one index and must stay the same length as the loop's 8. Ring
    // 0 is the rim's inner edge, ring 1 its lowest and wider edge, and the last closes the top at
    // zero width.
    const float ys[] = {1.742f, 1.738f, 1.75f, 1.79f, 1.835f, 1.87f, 1.89f, 1.895f};
    const float ws[] = {0.083f, 0.1f, 0.104f, 0.104f, 0.092f, 0.066f, 0.034f, 0.0f};
    const float ds[] = {0.1f, 0.118f, 0.122f, 0.121f, 0.108f, 0.08f, 0.04f, 0.0f};
    for (int i = 0; i < 8; ++i) {
        // v goes by ring number, not height, so moving a ring in the list shifts the picture. Ring
        // 2 gets 2 / 7 = 0.29, inside the band painted between 0.22 and 0.32. The two rim rings
        // are darkened.
        Ring r = level(ys[i], ws[i], ds[i], i < 2 ? 0.002f : -0.004f, bone(Head), static_cast<float>(i) / 7,
                       2.05f, i < 2 ? 0.6f : 1.0f);
        rings.push_back(r);
    }
    b.loft(rings, 14, atlas::Helmet, Color::white(), false, false);
    if (b.far) return;
    // The chin strap, a thin band down each side.
    for (float side : {-1.0f, 1.0f}) {
        // The strap is given by its two ends. The box sits at their middle, is as long as the
        // distance between them, about 0.142, and has its y axis turned onto the line from low to
        // top.
        const Vector3 top{side * 0.085f, 1.735f, -0.005f}, low{side * 0.06f, 1.6f, 0.03f};
        const Vector3 mid = (top + low) * 0.5f;
        const Quaternion lean = Quaternion::FromToRotation({0, 1, 0}, (top - low).normalized());
        roundedBox(b, mid + Vector3{side * 0.003f, 0, 0}, {0.006f, (top - low).magnitude(), 0.014f}, lean,
                   atlas::Webbing, bone(Head), 0.6f, 3);
    }
}

void trunkAndVest(MeshBuilder& b) {
    // The jacket, from under the belt to the collar.
    struct Section {
        float y, w, d, z;
    };
    const Section jacket[] = {{0.95f, 0.158f, 0.105f, 0.0f},    {1.05f, 0.152f, 0.1f, 0.0f},
                              {1.18f, 0.165f, 0.108f, 0.0f},    {1.3f, 0.18f, 0.117f, 0.0f},
                              {1.4f, 0.19f, 0.112f, -0.005f},   {1.46f, 0.165f, 0.1f, -0.01f},
                              {1.505f, 0.095f, 0.072f, -0.01f}, {1.53f, 0.058f, 0.058f, -0.005f}};
    std::vector<Ring> rings;
    // v runs from 0 at the hem, 0.95, to 1 at the collar, 1.53, so 0.58 must change with those two
    // heights.
    for (const Section& s : jacket)
        rings.push_back(level(s.y, s.w, s.d, s.z, trunk(s.y), (s.y - 0.95f) / 0.58f));
    b.loft(rings, 12, atlas::Jacket, Color::white(), false, false);

    // The plate carrier, a boxy shell over the chest and belly, its edges folded back in.
    rings.clear();
    // The first two sections share a height, as do the last two, and differ in size. That makes
    // the flat folded edges at 1.02 and 1.44.
    const Section vest[] = {{1.02f, 0.15f, 0.098f, 0.0f},    {1.02f, 0.172f, 0.128f, 0.005f},
                            {1.2f, 0.185f, 0.135f, 0.005f},  {1.38f, 0.2f, 0.138f, 0.0f},
                            {1.44f, 0.19f, 0.128f, -0.005f}, {1.44f, 0.165f, 0.1f, -0.01f}};
    for (size_t i = 0; i < 6; ++i) {
        // v counts sections, because sections at one height would otherwise get the same v and the
        // folds would have no picture of their own. The inner rings at both ends are darkened.
        const Section& s = vest[i];
        rings.push_back(level(s.y, s.w, s.d, s.z, trunk(s.y), static_cast<float>(i) / 5, 3.2f,
                              i == 0 || i == 5 ? 0.6f : 1));
    }
    b.loft(rings, 12, atlas::Vest, Color::white(), false, false);
    // Over the shoulders, the carrier's straps (only seen close).
    for (float side : {-1.0f, 1.0f}) {
        if (b.far) break;
        std::vector<Ring> strap;
        const float angles[] = {-1.2f, -0.6f, 0.0f, 0.6f, 1.2f};
        for (int k = 0; k < 5; ++k) {
            const float a = angles[k];
            Ring r;
            // The centres follow an arc over the shoulder: at a = 0 the height is 1.49, and at
            // either end, a = 1.2 or -1.2, about 1.458.
            r.centre = {side * 0.125f, 1.44f + 0.05f * std::cos(a), 0.1f * std::sin(a) - 0.005f};
            r.side = {1, 0, 0};
            r.front = Vector3{0, -std::sin(a), std::cos(a)};
            r.halfSide = 0.035f;
            r.halfFront = 0.012f;
            r.squareness = 4;
            r.skin = bone(Chest);
            r.v = static_cast<float>(k) / 4;
            strap.push_back(r);
        }
        b.loft(strap, 6, atlas::Webbing, Color::white(), true, true);
    }
    // Three magazine pouches across the front, a radio pouch on the left chest.
    for (int i = -1; i <= 1 && !b.far; ++i)
        roundedBox(b, {0.075f * static_cast<float>(i), 1.12f, 0.148f}, {0.066f, 0.11f, 0.04f},
                   Quaternion::identity(), atlas::Webbing, trunk(1.12f));
    if (!b.far)
        roundedBox(b, {-0.1f, 1.32f, 0.148f}, {0.06f, 0.085f, 0.035f}, Quaternion::identity(), atlas::Webbing,
                   bone(Chest), 0.9f);
    // A pack on the back.
    roundedBox(b, {0, 1.26f, -0.165f}, {0.26f, 0.3f, 0.08f}, Quaternion::identity(), atlas::Webbing,
               bone(Chest), 0.85f, 4);

    // The trousers' seat, from the crotch to the belt; the belt over the join.
    rings.clear();
    // The top at 1.0 reaches above the jacket's hem at 0.95, so the two overlap and no gap opens
    // at the waist.
    const Section seat[] = {{0.8f, 0.1f, 0.085f, 0.0f},
                            {0.86f, 0.152f, 0.105f, 0.0f},
                            {0.93f, 0.162f, 0.109f, 0.0f},
                            {1.0f, 0.156f, 0.104f, 0.0f}};
    for (size_t i = 0; i < 4; ++i)
        rings.push_back(
            level(seat[i].y, seat[i].w, seat[i].d, seat[i].z, bone(Hips), static_cast<float>(i) / 3));
    b.loft(rings, 12, atlas::Trousers, Color::white(), true, false);
    rings.clear();
    const float beltYs[] = {0.955f, 0.96f, 1.0f, 1.005f};
    // The middle rings stand 0.012 out from the edge rings. Their half width of 0.171 clears both
    // the jacket and the seat, at most 0.162 there, so neither shows through the belt.
    const float beltGrow[] = {0, 0.012f, 0.012f, 0};
    for (size_t i = 0; i < 4; ++i)
        rings.push_back(level(beltYs[i], 0.159f + beltGrow[i], 0.106f + beltGrow[i], 0, bone(Hips),
                              static_cast<float>(i) / 3, 2.4f, i == 0 || i == 3 ? 0.7f : 1));
    b.loft(rings, 12, atlas::Webbing, Color::white(), false, false);
    // Pouches on the belt's sides.
    for (float side : {-1.0f, 1.0f})
        if (!b.far)
            roundedBox(b, {side * 0.165f, 0.95f, -0.02f}, {0.04f, 0.09f, 0.075f}, Quaternion::identity(),
                       atlas::Webbing, bone(Hips), 0.9f);
}

void legs(MeshBuilder& b, const Poser& p) {
    for (int s = 0; s < 2; ++s) {
        const int thigh = s == 0 ? ThighL : ThighR, shin = s == 0 ? ShinL : ShinR,
                  foot = s == 0 ? FootL : FootR, toe = s == 0 ? ToeL : ToeR;
        const float side = s == 0 ? -1.0f : 1.0f;
        std::vector<Vector3> chain = chainOf(p, {thigh, shin, foot});
        // Only the top point is raised; the knee and ankle stay on their joints, where the weights
        // expect the bends.
        chain[0].y += 0.04f; // the trouser leg starts up inside the seat
        // t: 0 hip, 1 knee, 2 ankle.
        const std::vector<Station> stations = {
            {0.0f, 0.085f, 0.09f, blend(Hips, thigh, 0.5f)},
            {0.15f, 0.088f, 0.09f, blend(Hips, thigh, 0.85f)},
            {0.5f, 0.078f, 0.08f, bone(thigh)},
            {0.86f, 0.062f, 0.064f, bone(thigh)},
            {1.0f, 0.06f, 0.065f, blend(thigh, shin, 0.5f)},
            {1.12f, 0.058f, 0.061f, bone(shin)},
            {1.4f, 0.058f, 0.06f, bone(shin)},
            {1.75f, 0.056f, 0.058f, bone(shin), 0.9f},
            {1.82f, 0.06f, 0.062f, bone(shin), 0.8f},
        };
        // The last station, t = 1.82, is 82% of the way from knee to ankle; the boot takes over
        // below it.
        limb(b, chain, stations, {0, 0, 1}, 10, atlas::Trousers, 2.1f);
        boot(b, p.model(foot).position, shin, foot, toe);
        // The skip comes after the limb and the boot, so a far soldier still has whole legs.
        if (b.far) continue;
        // A knee pad and a cargo pocket on the thigh.
        const Vector3 knee = p.model(shin).position;
        // Set 0.062 forward, close to the knee's half depth of 0.065, the pad is half sunk in the
        // cloth. Sharing thigh and shin lets it turn with the bend.
        roundedBox(b, knee + Vector3{0, 0.005f, 0.062f}, {0.085f, 0.1f, 0.03f}, Quaternion::identity(),
                   atlas::Webbing, blend(thigh, shin, 0.6f), 0.8f, 3.5f);
        const Vector3 hip = p.model(thigh).position;
        roundedBox(b, hip + Vector3{side * 0.085f, -0.22f, 0.0f}, {0.03f, 0.11f, 0.09f},
                   Quaternion::identity(), atlas::Trousers, bone(thigh), 0.85f);
    }
}

// Serves both rigs, which number their joints differently, so the caller passes them in. A
// negative shoulderBone means the rig has none, and the sleeve's top then follows the upper arm
// alone. With shoulders true, shoulderBone must be a real joint, as the deltoid's blend uses it
// unchecked.
void arms(MeshBuilder& b, const Poser& p, int upperL, int foreL, int handL, int upperR, int foreR, int handR,
          int shoulderBone, bool fingers, bool shoulders) {
    for (int s = 0; s < 2; ++s) {
        const int upper = s == 0 ? upperL : upperR, fore = s == 0 ? foreL : foreR,
                  hand = s == 0 ? handL : handR;
        const float side = s == 0 ? -1.0f : 1.0f;
        const std::vector<Vector3> chain = chainOf(p, {upper, fore, hand});
        // Here t is 0 at the shoulder, 1 at the elbow and 2 at the wrist; the first station lies
        // before the shoulder, inside the body. Weights pass from upper arm to forearm between
        // 0.92 and 1.1, half and half at the elbow. The last two stations form the cuff, narrowing
        // to the wrist.
        const std::vector<Station> stations = {
            {-0.12f, 0.05f, 0.052f, shoulderBone >= 0 ? blend(shoulderBone, upper, 0.5f) : bone(upper)},
            {0.02f, 0.062f, 0.064f, shoulderBone >= 0 ? blend(shoulderBone, upper, 0.85f) : bone(upper)},
            {0.3f, 0.057f, 0.06f, bone(upper)},
            {0.7f, 0.05f, 0.053f, bone(upper)},
            {0.92f, 0.047f, 0.05f, blend(upper, fore, 0.25f)},
            {1.0f, 0.047f, 0.049f, blend(upper, fore, 0.5f)},
            {1.1f, 0.048f, 0.05f, blend(upper, fore, 0.8f)},
            {1.4f, 0.046f, 0.048f, bone(fore)},
            {1.82f, 0.039f, 0.041f, bone(fore)},
            {1.9f, 0.043f, 0.045f, bone(fore), 0.8f},
            {1.93f, 0.031f, 0.033f, bone(fore), 0.6f},
        };
        limb(b, chain, stations, {0, 0, 1}, fingers ? 12 : 10, atlas::Jacket, 2.1f);
        if (shoulders && !b.far) {
            // The deltoid, round over the top of the arm, so that a raised arm keeps its shoulder.
            roundedBox(b, chain[0] + Vector3{side * 0.005f, -0.005f, 0}, {0.118f, 0.1f, 0.118f},
                       Quaternion::identity(), atlas::Jacket, blend(shoulderBone, upper, 0.7f), 1, 2);
        }
        // The hand's sign is the reverse of side: 1 for the left, -1 for the right.
        gloveHand(b, chain[2], s == 0 ? 1.0f : -1.0f, hand, fore, fingers);
    }
}
} // namespace

animation::ModelMesh soldierMesh(bool far) {
    // The Poser and the binding must use this same skeleton, or the vertices would be placed in
    // one rest pose and bound in another.
    const animation::Skeleton skeleton = soldierSkeleton();
    const Poser rest(skeleton);
    MeshBuilder b;
    b.far = far;
    head(b);
    helmet(b);
    // The neck, from inside the collar up into the head.
    const Ring neck[] = {level(1.49f, 0.05f, 0.05f, -0.005f, blend(Chest, Neck, 0.5f), 0.02f, 2, 0.8f),
                         level(1.6f, 0.046f, 0.05f, 0.0f, blend(Neck, Head, 0.5f), 0.1f)};
    // Both ends are hidden: the lower at 1.49 is below the collar's top, 1.53, and the upper at
    // 1.6 is inside the head, which is 0.056 in half width there against the neck's 0.046.
    b.loft(neck, 10, atlas::Face, Color::white(), false, false);
    trunkAndVest(b);
    legs(b, rest);
    arms(b, rest, UpperArmL, ForearmL, HandL, UpperArmR, ForearmR, HandR, Chest, false, true);
    // This empties the builder, so all parts must be added before it.
    animation::ModelMesh mesh = std::move(b.mesh());
    bindToSkeleton(mesh, skeleton);
    return mesh;
}

animation::ModelMesh armsMesh() {
    const animation::Skeleton skeleton = armsSkeleton();
    const Poser rest(skeleton);
    MeshBuilder b;
    // No shoulder joint and no deltoid here, but full fingers and a sleeve of 12 sides instead of
    // 10.
    arms(b, rest, ArmUpperL, ArmForeL, ArmHandL, ArmUpperR, ArmForeR, ArmHandR, -1, true, false);
    animation::ModelMesh mesh = std::move(b.mesh());
    bindToSkeleton(mesh, skeleton);
    return mesh;
}

} // namespace chargen
