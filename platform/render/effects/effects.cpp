/*
 * Makes, ages and drops the world's particles and decals. The effect methods fill in particles and
 * hand them to emit, which holds their number to the quality tier's cap; bullet holes go through
 * addDecal, with a fixed cap. step moves and ages both lists and erases what has outlived its
 * life, and endFrame runs it with the frame's time. Random variation comes from one seed that each
 * call to spread advances, so the same calls in the same order give the same effects.
 */
#include "render/effects/effects.h"

#include "engine/core/settings_store.h"
#include "engine/world/time.h"
#include "render/quality.h"

#include <algorithm>
#include <cmath>

namespace engine {

Effects* Effects::current() {
    World* world = World::current();
    return world ? &world->service<Effects>() : nullptr;
}

bool Effects::bloodShown() {
    return SettingsStore::GetInt(bloodSettingKey, 1) != 0;
}

// A linear congruential step, wrapping at 32 bits as unsigned arithmetic does. The low 8 bits, the
// least random in such a sequence, are dropped; the other 24 fit a float exactly and give -1 up to
// just under 1.
float Effects::spread() {
    seed_ = seed_ * 1664525u + 1013904223u;
    return static_cast<float>(seed_ >> 8) / 8388608.0f - 1.0f;
}

// Shifts each axis by up to `amount`, then makes the length 1 again, so speed is left to the
// caller. Around a unit normal, large amounts can turn the result back into the surface.
Vector3 Effects::jitter(Vector3 around, float amount) {
    return (around + Vector3{spread(), spread(), spread()} * amount).normalized();
}

void Effects::emit(const Particle& p) {
    // At least 1, so the full branch has a slot to overwrite and never takes a remainder by 0. If
    // the tier drops while more are alive, the surplus is not cut but ages away in step.
    const auto cap = static_cast<size_t>(std::max(RenderQuality::level().particles, 1));
    if (particles_.size() < cap) {
        // Room for the tier's whole cap at once: a fight's frames then never grow the store.
        if (particles_.capacity() < cap) particles_.reserve(cap);
        particles_.push_back(p);
        return;
    }
    // Full: the oldest slot in turn gives way, so a long fight keeps its newest effects.
    oldest_ %= particles_.size();
    particles_[oldest_++] = p;
}

void Effects::addDecal(const Decal& d) {
    // New decals join at the end, so the first is the oldest. Erasing it shifts the rest, which is
    // cheap for 96 small structs.
    if (decals_.size() >= maxDecals) decals_.erase(decals_.begin());
    decals_.push_back(d);
}

void Effects::muzzleFlash(Vector3 muzzle, Vector3 direction, float scale) {
    const Vector3 d = direction.normalized();
    // Three glowing puffs shrinking along the barrel: at scale 1 they sit 0.05, 0.12 and 0.19 m
    // out and are 0.22, 0.17 and 0.12 m across.
    for (int i = 0; i < 3; ++i) {
        Particle p;
        p.position = muzzle + d * ((0.05f + 0.07f * static_cast<float>(i)) * scale);
        p.velocity = d * (2.0f * scale);
        p.color = Color{1.0f, 0.78f - 0.12f * static_cast<float>(i), 0.35f, 1};
        p.size = (0.22f - 0.05f * static_cast<float>(i)) * scale;
        p.life = 0.05f;
        p.blend = BlendMode::Additive;
        emit(p);
    }
    Particle haze;
    haze.position = muzzle + d * (0.15f * scale);
    haze.velocity = d * (0.6f * scale) + Vector3{0, 0.3f * scale, 0};
    haze.color = Color{0.75f, 0.74f, 0.72f, 0.22f};
    haze.size = 0.12f * scale;
    haze.growth = 0.5f * scale;
    haze.life = 0.6f;
    haze.drag = 1.5f;
    emit(haze);
}

void Effects::impact(Vector3 point, Vector3 normal, ImpactKind kind) {
    // A zero normal has no direction to normalize, so up stands in.
    const Vector3 n = normal.sqrMagnitude() > 0 ? normal.normalized() : Vector3::up();
    const Vector3 at = point + n * 0.03f;
    switch (kind) {
    case ImpactKind::Sparks:
        for (int i = 0; i < 8; ++i) {
            Particle p;
            p.position = at;
            // Speeds run from 1 to 7 metres a second.
            p.velocity = jitter(n, 0.9f) * (4.0f + 3.0f * spread());
            p.color = Color{1.0f, 0.72f + 0.2f * spread(), 0.3f, 1};
            p.size = 0.035f;
            p.life = 0.25f + 0.1f * spread();
            p.gravity = 9.8f;
            p.blend = BlendMode::Additive;
            emit(p);
        }
        // Sparks raise dust as well: 13 particles in all.
        [[fallthrough]];
    case ImpactKind::Dust:
        for (int i = 0; i < 5; ++i) {
            Particle p;
            p.position = at;
            p.velocity = jitter(n, 0.7f) * (1.2f + 0.6f * spread());
            const float grey = 0.62f + 0.08f * spread();
            p.color = Color{grey, grey * 0.94f, grey * 0.86f, 0.55f};
            p.size = 0.12f;
            p.growth = 0.6f;
            p.life = 0.8f + 0.3f * spread();
            p.gravity = 0.6f;
            p.drag = 2.5f;
            emit(p);
        }
        break;
    case ImpactKind::Splinters:
        for (int i = 0; i < 7; ++i) {
            Particle p;
            p.position = at;
            p.velocity = jitter(n, 0.8f) * (3.0f + spread());
            p.color = Color{0.5f, 0.36f, 0.2f, 1};
            p.size = 0.04f;
            p.life = 0.5f;
            p.gravity = 9.8f;
            p.drag = 0.5f;
            emit(p);
        }
        break;
    }
}

void Effects::bloodMist(Vector3 point, Vector3 direction) {
    // Checked before any call to spread, so hidden mist does not advance the seed.
    if (!bloodShown()) return;
    const Vector3 d = direction.sqrMagnitude() > 0 ? direction.normalized() : Vector3::up();
    for (int i = 0; i < 6; ++i) {
        Particle p;
        p.position = point;
        p.velocity = jitter(d, 0.8f) * (1.0f + 0.5f * spread());
        p.color = Color{0.45f, 0.03f, 0.03f, 0.75f};
        p.size = 0.1f;
        p.growth = 0.35f;
        p.life = 0.45f + 0.1f * spread();
        p.gravity = 2.0f;
        p.drag = 3.0f;
        emit(p);
    }
}

void Effects::smoke(Vector3 at, float strength) {
    // Strength 1 gives 4 puffs; 0 still gives 1, and anything from 4 upwards gives 16.
    const int count = std::clamp(static_cast<int>(std::lround(4 * strength)), 1, 16);
    for (int i = 0; i < count; ++i) {
        Particle p;
        p.position = at + Vector3{spread(), 0, spread()} * 0.2f;
        p.velocity = Vector3{0.2f * spread(), 0.8f + 0.2f * spread(), 0.2f * spread()};
        const float grey = 0.45f + 0.1f * spread();
        p.color = Color{grey, grey, grey, 0.45f};
        p.size = 0.4f;
        p.growth = 0.9f;
        p.life = 2.5f + 0.5f * spread();
        p.drag = 0.4f;
        emit(p);
    }
}

void Effects::bulletHole(Vector3 point, Vector3 normal) {
    const Vector3 n = normal.sqrMagnitude() > 0 ? normal.normalized() : Vector3::up();
    Decal d;
    // Lifted 1 cm off the surface, so the two do not share a depth.
    d.position = point + n * 0.01f;
    d.normal = n;
    d.size = 0.09f + 0.02f * spread();
    addDecal(d);
}

void Effects::step(float seconds) {
    if (seconds <= 0) return;
    for (Particle& p : particles_) {
        p.age += seconds;
        // Speed changes before position, so this step's gravity and drag already count in the
        // move.
        p.velocity.y -= p.gravity * seconds;
        // Held at 0, or a long frame would reverse the motion: drag 3 over 0.5 s would give a
        // factor of -0.5.
        p.velocity = p.velocity * std::max(0.0f, 1 - p.drag * seconds);
        p.position = p.position + p.velocity * seconds;
        p.size += p.growth * seconds;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
    oldest_ = 0;
    for (Decal& d : decals_) d.age += seconds;
    std::erase_if(decals_, [](const Decal& d) { return d.age >= d.life; });
}

void Effects::endFrame() {
    step(Time::deltaTime());
}

} // namespace engine
