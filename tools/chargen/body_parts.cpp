#include "chargen/body_parts.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace chargen {

namespace {
Vector3 along(const std::vector<Vector3>& chain, float t) {
    const int last = static_cast<int>(chain.size()) - 2;
    const int i = std::clamp(static_cast<int>(std::floor(t)), 0, last);
    const float u = t - static_cast<float>(i);
    return chain[static_cast<size_t>(i)] +
           (chain[static_cast<size_t>(i) + 1] - chain[static_cast<size_t>(i)]) * u;
}

Vector3 directionAt(const std::vector<Vector3>& chain, float t) {
    const int last = static_cast<int>(chain.size()) - 2;
    const int i = std::clamp(static_cast<int>(std::floor(t)), 0, last);
    const Vector3 d = (chain[static_cast<size_t>(i) + 1] - chain[static_cast<size_t>(i)]).normalized();
    // Near a joint the ring leans half way to the next bone, so that a bend does not pinch.
    const float u = t - static_cast<float>(i);
    if (u > 0.85f && i < last) {
        const Vector3 next =
            (chain[static_cast<size_t>(i) + 2] - chain[static_cast<size_t>(i) + 1]).normalized();
        return (d + next).normalized();
    }
    return d;
}
} // namespace

void limb(MeshBuilder& b, const std::vector<Vector3>& chain, const std::vector<Station>& stations,
          Vector3 front, int segments, UvRect uv, float squareness) {
    std::vector<Ring> rings;
    const float first = stations.front().t, last = stations.back().t;
    for (const Station& s : stations) {
        const Vector3 dir = directionAt(chain, s.t);
        const Vector3 f = (front - dir * Vector3::Dot(front, dir)).normalized();
        const Vector3 side = Vector3::Cross(dir, f).normalized();
        Ring r;
        r.centre = along(chain, s.t);
        r.side = side;
        r.front = f;
        r.halfSide = s.halfSide;
        r.halfFront = s.halfFront;
        r.squareness = squareness;
        r.skin = s.skin;
        r.shade = s.shade;
        r.v = (s.t - first) / std::max(last - first, 1e-6f);
        rings.push_back(r);
    }
    b.loft(rings, segments, uv, Color::white(), false, false);
}

void roundedBox(MeshBuilder& b, Vector3 centre, Vector3 size, Quaternion turn, UvRect uv,
                animation::SkinInfluence skin, float shade, float squareness) {
    // Rings up the box's height: a bevelled bottom, the sides, a bevelled top.
    const Vector3 up = turn * Vector3{0, 1, 0}, side = turn * Vector3{1, 0, 0},
                  front = turn * Vector3{0, 0, 1};
    const float h = size.y / 2, bevel = std::min({size.x, size.y, size.z}) * 0.18f;
    const float heights[] = {-h, -h + bevel, h - bevel, h};
    const float insets[] = {bevel * 0.7f, 0, 0, bevel * 0.7f};
    std::vector<Ring> rings;
    for (int i = 0; i < 4; ++i) {
        Ring r;
        r.centre = centre + up * heights[i];
        r.side = side;
        r.front = front;
        r.halfSide = size.x / 2 - insets[i];
        r.halfFront = size.z / 2 - insets[i];
        r.squareness = squareness;
        r.skin = skin;
        r.shade = shade * (i == 0 ? 0.8f : 1.0f);
        r.v = static_cast<float>(i) / 3;
        rings.push_back(r);
    }
    b.loft(rings, 8, uv, Color::white(), true, true);
}

void gloveHand(MeshBuilder& b, Vector3 wrist, float palmSide, int handBone, int forearmBone, bool fingers) {
    const auto skin = bone(handBone);
    // The back of the hand and the palm: a flat rounded block from the wrist to the knuckles.
    // At rest the hand's length runs down -y, its width (the knuckles) along z, its thickness
    // along x with the palm on the palmSide.
    std::vector<Ring> rings;
    const float ys[] = {0.01f, -0.02f, -0.055f, -0.085f};
    const float widths[] = {0.031f, 0.04f, 0.046f, 0.045f};
    const float thick[] = {0.025f, 0.022f, 0.02f, 0.018f};
    for (int i = 0; i < 4; ++i) {
        Ring r;
        r.centre = wrist + Vector3{palmSide * 0.004f, ys[i], 0.004f};
        r.side = {1, 0, 0};
        r.front = {0, 0, 1};
        r.halfSide = thick[i];
        r.halfFront = widths[i];
        r.squareness = 3;
        r.skin = i == 0 ? blend(forearmBone, handBone, 0.5f) : skin;
        r.shade = i == 0 ? 0.82f : 1.0f; // the cuff, where the sleeve goes in
        r.v = static_cast<float>(i) / 6;
        rings.push_back(r);
    }
    const Vector3 grip = wrist + Vector3{palmSide * 0.012f, -0.085f, 0.012f};
    if (!fingers) {
        // One fist round the grip: the fingers as a block curled under to the palm side.
        Ring knuckle = rings.back();
        knuckle.centre = wrist + Vector3{palmSide * 0.004f, -0.105f, 0.004f};
        knuckle.halfSide = 0.026f;
        knuckle.halfFront = 0.044f;
        knuckle.v = 0.8f;
        Ring tip = knuckle;
        tip.centre = wrist + Vector3{palmSide * 0.018f, -0.118f, 0.004f};
        tip.halfSide = 0.018f;
        tip.halfFront = 0.04f;
        tip.v = 1;
        tip.shade = 0.8f;
        rings.push_back(knuckle);
        rings.push_back(tip);
        b.loft(rings, 10, atlas::Gloves, Color::white(), true, true);
    } else {
        rings.back().v = 1;
        b.loft(rings, 12, atlas::Gloves, Color::white(), true, true);
        // Four fingers, each round the grip in three bends from its knuckle.
        const float pi = std::numbers::pi_v<float>;
        const float zs[] = {0.03f, 0.01f, -0.01f, -0.029f}, lengths[] = {0.95f, 1.0f, 0.95f, 0.8f};
        for (int f = 0; f < 4; ++f) {
            std::vector<Ring> finger;
            const float radius = 0.027f;
            for (int k = 0; k <= 5; ++k) {
                // From the knuckle, over the front of the grip and back under it to the palm.
                const float a = pi * 0.15f + (pi * 1.05f * lengths[f]) * static_cast<float>(k) / 5;
                const Vector3 centre =
                    grip + Vector3{-palmSide * std::cos(a) * radius, -std::sin(a) * radius, zs[f]};
                Ring r;
                r.centre = Vector3{centre.x, centre.y, grip.z + zs[f]};
                const Vector3 tangent = Vector3{palmSide * std::sin(a), -std::cos(a), 0};
                r.front = {0, 0, 1};
                r.side = Vector3::Cross(tangent, r.front).normalized();
                r.halfSide = r.halfFront = k == 5 ? 0.006f : 0.0095f;
                r.squareness = 2.2f;
                r.skin = skin;
                r.v = static_cast<float>(k) / 5;
                r.shade = (0.84f + 0.16f * static_cast<float>(f % 2)) *
                          (k == 5 ? 0.85f : 1.0f); // apart, tips in shade
                finger.push_back(r);
            }
            b.loft(finger, 8, atlas::Gloves, Color::white(), false, true);
        }
    }
    if (b.far) return;
    // The thumb, from the palm's root forward and over the grip.
    std::vector<Ring> thumb;
    const Vector3 points[] = {wrist + Vector3{palmSide * 0.014f, -0.025f, 0.03f},
                              wrist + Vector3{palmSide * 0.02f, -0.055f, 0.05f},
                              wrist + Vector3{palmSide * 0.012f, -0.08f, 0.058f},
                              wrist + Vector3{palmSide * 0.004f, -0.098f, 0.05f}};
    for (int k = 0; k < 4; ++k) {
        Ring r;
        r.centre = points[k];
        const Vector3 d = (points[std::min(k + 1, 3)] - points[std::max(k - 1, 0)]).normalized();
        r.front = Vector3::Cross(d, Vector3{1, 0, 0}).normalized();
        r.side = Vector3::Cross(d, r.front).normalized();
        r.halfSide = r.halfFront = k == 3 ? 0.009f : 0.012f;
        r.skin = skin;
        r.v = static_cast<float>(k) / 3;
        thumb.push_back(r);
    }
    b.loft(thumb, 8, atlas::Gloves, Color::white(), false, true);
}

void boot(MeshBuilder& b, Vector3 ankle, int shin, int foot, int toe) {
    // The shaft, from above the ankle down into the foot.
    std::vector<Ring> shaft;
    const float ys[] = {0.2f, 0.12f, 0.05f, 0.0f};
    const float radii[] = {0.058f, 0.055f, 0.056f, 0.06f};
    for (int i = 0; i < 4; ++i) {
        Ring r;
        r.centre = ankle + Vector3{0, ys[i] - 0.02f, -0.005f};
        r.halfSide = radii[i] * 0.95f;
        r.halfFront = radii[i] * 1.1f;
        r.squareness = 2.3f;
        r.skin = i == 0 ? bone(shin) : i == 1 ? blend(shin, foot, 0.3f) : bone(foot);
        r.v = 1 - static_cast<float>(i) * 0.12f;
        r.shade = i == 0 ? 0.85f : 1;
        shaft.push_back(r);
    }
    b.loft(shaft, 10, atlas::Boots, Color::white(), true, false);
    // The foot: a rounded block from the heel to the toe cap, on its sole.
    std::vector<Ring> sole;
    const float zs[] = {-0.085f, -0.07f, 0.0f, 0.07f, 0.14f, 0.185f, 0.195f};
    const float heights[] = {0.06f, 0.085f, 0.09f, 0.07f, 0.055f, 0.045f, 0.03f};
    const float widths[] = {0.038f, 0.045f, 0.048f, 0.052f, 0.05f, 0.04f, 0.025f};
    for (int i = 0; i < 7; ++i) {
        Ring r;
        const float h = heights[i];
        r.centre = Vector3{ankle.x, ankle.y - 0.09f + h / 2 + 0.005f, ankle.z + zs[i]};
        r.side = {1, 0, 0};
        r.front = {0, 1, 0};
        r.halfSide = widths[i];
        r.halfFront = h / 2 + 0.008f;
        r.squareness = 3.5f;
        r.skin = zs[i] < 0.08f ? bone(foot) : zs[i] < 0.12f ? blend(foot, toe, 0.5f) : bone(toe);
        r.v = 0.15f + 0.5f * static_cast<float>(i) / 6;
        r.shade = i == 0 || i == 6 ? 0.8f : 1;
        sole.push_back(r);
    }
    b.loft(sole, 10, atlas::Boots, Color::white(), true, true);
}

} // namespace chargen
