/*
 * Runs a stack of layers, each with a current motion and, during a fade, the previous one. The
 * play calls only change what a layer holds; update moves weights, phases and fades on, collects
 * events, then builds the pose from the rest pose upwards, layer by layer in index order. The
 * clips of a motion share one phase from 0 to 1, not a time in seconds, which keeps clips of
 * different lengths in step. The pose members are working buffers reused between updates, so
 * nested evaluations must each write to a different one.
 */
#include "animation/clips/animation_player.h"

#include "animation/skeleton.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace animation {

// The other poses are copied from rest_, which works because rest_ is declared before them; it
// also gives them their full joint count. Layer 0 starts at full weight, and setWeight refuses to
// change it.
AnimationPlayer::AnimationPlayer(const Skeleton& skeleton)
    : skeleton_(skeleton), rest_(skeleton.restPose()), pose_(rest_), layerPose_(rest_), referencePose_(rest_),
      scratch_(rest_), previousPose_(rest_) {
    layers_.emplace_back();
    layers_[0].weight = layers_[0].target = 1;
}

// The mask is empty or has one weight a joint. Layers are never removed, so the index returned
// stays valid.
int AnimationPlayer::addLayer(LayerMode mode, JointMask mask) {
    assert(mask.empty() || static_cast<int>(mask.size()) == skeleton_.jointCount());
    Layer& layer = layers_.emplace_back();
    layer.mode = mode;
    layer.mask = std::move(mask);
    return layerCount() - 1;
}

void AnimationPlayer::start(Layer& layer, const Motion& motion, float fade) {
    // Compares clips and their places in the blend, but not speed. A repeated request therefore
    // keeps the phase and takes over only the new speed.
    const bool same =
        layer.current.count == motion.count &&
        std::equal(motion.clips.begin(), motion.clips.begin() + motion.count, layer.current.clips.begin(),
                   [](const BlendClip& a, const BlendClip& b) { return a.clip == b.clip && a.at == b.at; });
    if (same) {
        layer.current.speed = motion.speed;
        return;
    }
    if (layer.current.count > 0 && fade > 0) {
        // The old motion is copied with its phase, so it goes on from where it was while it fades
        // out. There is room for one previous motion: a change in the middle of a fade replaces
        // the one still fading.
        layer.previous = layer.current;
        layer.fade = layer.fadeLeft = fade;
    } else {
        layer.fadeLeft = 0;
    }
    // A motion from playBlend has phase 0 and is fresh, so it begins at its start and its first
    // events are still due.
    layer.current = motion;
}

void AnimationPlayer::play(int layer, const Clip& clip, float fade, float speed) {
    const BlendClip one{&clip, 0};
    playBlend(layer, std::span(&one, 1), fade, speed);
}

void AnimationPlayer::playBlend(int layer, std::span<const BlendClip> clips, float fade, float speed) {
    assert(!clips.empty() && clips.size() <= MaxBlend);
    Motion m;
    // In order of `at`, by insertion: three at most.
    for (const BlendClip& c : clips.first(std::min(clips.size(), static_cast<size_t>(MaxBlend)))) {
        size_t i = static_cast<size_t>(m.count++);
        // Shifts clips with a larger `at` one place up: 3.6, 0, 1.8 is stored as 0, 1.8, 3.6.
        // shares needs this order, and start can then recognise the same blend given in another
        // order.
        for (; i > 0 && m.clips[i - 1].at > c.at; --i) m.clips[i] = m.clips[i - 1];
        m.clips[i] = c;
    }
    m.speed = speed;
    start(layers_[static_cast<size_t>(layer)], m, fade);
}

void AnimationPlayer::restart(int layer, float fade) {
    Layer& l = layers_[static_cast<size_t>(layer)];
    if (l.current.count == 0) return;
    if (fade > 0) {
        // The same clips fade against themselves, the old copy running on from its phase and the
        // new one from 0.
        l.previous = l.current;
        l.fade = l.fadeLeft = fade;
    } else {
        l.fadeLeft = 0;
    }
    l.current.phase = 0;
    l.current.fresh = true;
}

void AnimationPlayer::seek(int layer, float phase) {
    Layer& l = layers_[static_cast<size_t>(layer)];
    l.current.phase = std::clamp(phase, 0.0f, 1.0f);
    // Without this the next update would report events at the clip's very start, although playback
    // begins at the sought phase.
    l.current.fresh = false;
    l.fadeLeft = 0;
}

void AnimationPlayer::setParameter(int layer, float value) {
    layers_[static_cast<size_t>(layer)].parameter = value;
}

void AnimationPlayer::setSpeed(int layer, float speed) {
    layers_[static_cast<size_t>(layer)].current.speed = speed;
}

void AnimationPlayer::setWeight(int layer, float weight, float fade) {
    if (layer == 0) return;
    Layer& l = layers_[static_cast<size_t>(layer)];
    l.target = std::clamp(weight, 0.0f, 1.0f);
    // With a fade the rate is fixed here and update applies it: going from 0.2 to 1 in 0.4 seconds
    // gives 2 a second.
    if (fade <= 0)
        l.weight = l.target;
    else
        l.weightRate = std::abs(l.target - l.weight) / fade;
}

float AnimationPlayer::weight(int layer) const {
    return layers_[static_cast<size_t>(layer)].weight;
}

// Shares that add up to 1, with at most two neighbouring clips above 0. For clips at 0, 1.8 and
// 3.6, a parameter of 2.7 gives 0, 0.5 and 0.5; values beyond either end give that end's clip
// everything.
std::array<float, AnimationPlayer::MaxBlend> AnimationPlayer::shares(const Motion& m, float parameter) const {
    std::array<float, MaxBlend> w{};
    if (m.count == 0) return w;
    const int last = m.count - 1;
    if (parameter <= m.clips[0].at) {
        w[0] = 1;
    } else if (parameter >= m.clips[static_cast<size_t>(last)].at) {
        w[static_cast<size_t>(last)] = 1;
    } else {
        for (size_t i = 0; i + 1 < static_cast<size_t>(m.count); ++i) {
            const float a = m.clips[i].at, b = m.clips[i + 1].at;
            if (parameter < b) {
                const float t = b > a ? (parameter - a) / (b - a) : 1.0f;
                w[i] = 1 - t;
                w[i + 1] = t;
                break;
            }
        }
    }
    return w;
}

// The mean of the clip lengths by share: a clip of 1 second and one of 0.6 at half each give 0.8.
// The lower bound keeps advance from dividing by zero.
float AnimationPlayer::length(const Motion& m, const std::array<float, MaxBlend>& share) {
    float length = 0;
    for (size_t i = 0; i < static_cast<size_t>(m.count); ++i) length += share[i] * m.clips[i].clip->length;
    return std::max(length, 1e-4f);
}

const Clip* AnimationPlayer::playing(int layer) const {
    const Layer& l = layers_[static_cast<size_t>(layer)];
    if (l.current.count == 0) return nullptr;
    const std::array<float, MaxBlend> w = shares(l.current, l.parameter);
    // On equal shares the first one wins, which is the clip with the lower `at`.
    const size_t top =
        static_cast<size_t>(std::max_element(w.begin(), w.begin() + l.current.count) - w.begin());
    return l.current.clips[top].clip;
}

float AnimationPlayer::phase(int layer) const {
    return layers_[static_cast<size_t>(layer)].current.phase;
}

// The first clip decides for the whole motion, as it does in advance. A loop's phase is wrapped,
// while a clip that does not loop is held at exactly 1, which this test relies on.
bool AnimationPlayer::finished(int layer) const {
    const Layer& l = layers_[static_cast<size_t>(layer)];
    return l.current.count > 0 && !l.current.clips[0].clip->loop && l.current.phase >= 1;
}

void AnimationPlayer::advance(int index, Layer& layer, Motion& m, float dt, bool report) {
    if (m.count == 0) return;
    const std::array<float, MaxBlend> w = shares(m, layer.parameter);
    // Seconds become a part of the blended length: 0.1 seconds at speed 1 through 0.8 seconds
    // moves the phase by 0.125.
    const float step = dt * m.speed / length(m, w);
    const bool loop = m.clips[0].clip->loop;
    const float from = m.phase;
    const float to = loop ? from + step : std::min(from + step, 1.0f);
    if (report) {
        // Only the clip with the largest share reports, so a walk blended with a run does not
        // sound each footstep twice.
        const size_t top = static_cast<size_t>(std::max_element(w.begin(), w.begin() + m.count) - w.begin());
        const Clip& clip = *m.clips[top].clip;
        passed_.clear();
        // A clip's first update also reports the events at its very start.
        clip.eventsBetween(m.fresh ? -1e-6f : from * clip.length, to * clip.length, passed_);
        for (const ClipEvent* e : passed_) events_.push_back({index, &clip, e});
    }
    // Wrapped only now, because eventsBetween needs the unwrapped end to see that the loop went
    // round: 0.95 to 1.05 is stored as 0.05.
    m.phase = loop ? to - std::floor(to) : to;
    m.fresh = false;
}

void AnimationPlayer::evaluate(const Motion& m, float parameter, float phase, Pose& out) {
    // Clips leave joints without a track untouched, so the buffer must hold the rest pose before
    // sampling. `out` must not be scratch_, which the later clips are sampled into.
    out = rest_;
    if (m.count == 0) return;
    const std::array<float, MaxBlend> w = shares(m, parameter);
    float total = 0;
    for (size_t i = 0; i < static_cast<size_t>(m.count); ++i) {
        if (w[i] <= 0) continue;
        const Clip& clip = *m.clips[i].clip;
        if (total == 0) {
            clip.sample(phase * clip.length, out);
        } else {
            scratch_ = rest_;
            clip.sample(phase * clip.length, scratch_);
            // Each further clip is mixed in by its part of the total so far, which keeps the
            // result in proportion to the shares. At shares 0.25 and 0.75 the second clip enters
            // with 0.75 / 1.
            const float t = w[i] / (total + w[i]);
            for (size_t j = 0; j < out.size(); ++j) out[j] = mix(out[j], scratch_[j], t);
        }
        total += w[i];
    }
}

// With `reference` set, both motions are taken at phase 0 but with the same shares and fade,
// giving the start pose an additive layer is measured against. `out` must not be previousPose_.
void AnimationPlayer::evaluateLayer(const Layer& layer, bool reference, Pose& out) {
    evaluate(layer.current, layer.parameter, reference ? 0 : layer.current.phase, out);
    if (layer.fadeLeft > 0 && layer.previous.count > 0) {
        evaluate(layer.previous, layer.parameter, reference ? 0 : layer.previous.phase, previousPose_);
        // Runs from 0 to 1 as the fade runs out: with 0.05 of 0.2 seconds left, the new motion
        // counts 0.75.
        const float t = 1 - layer.fadeLeft / layer.fade;
        for (size_t j = 0; j < out.size(); ++j) out[j] = mix(previousPose_[j], out[j], t);
    }
}

void AnimationPlayer::update(float dt) {
    events_.clear();
    // Layers at weight 0 are advanced too, so a hidden layer's clips keep running.
    for (size_t i = 0; i < layers_.size(); ++i) {
        Layer& l = layers_[i];
        if (l.weight != l.target) {
            const float step = l.weightRate * dt;
            // Clamped at the target, so a long step cannot overshoot and the weight ends exactly
            // equal to it.
            l.weight = l.weight < l.target ? std::min(l.target, l.weight + step)
                                           : std::max(l.target, l.weight - step);
        }
        const bool report = std::max(l.weight, l.target) >= 0.5f; // in, or on its way in
        advance(static_cast<int>(i), l, l.current, dt, report);
        if (l.fadeLeft > 0) {
            // The motion fading out keeps moving but reports nothing, so its events do not mix
            // with those of the new one.
            advance(static_cast<int>(i), l, l.previous, dt, false);
            l.fadeLeft = std::max(0.0f, l.fadeLeft - dt);
        }
    }
    pose_ = rest_;
    // Order matters: an override covers what lower layers made, and an additive layer adds to the
    // result so far.
    for (const Layer& l : layers_) {
        if (l.weight <= 0 || l.current.count == 0) continue;
        evaluateLayer(l, false, layerPose_);
        if (l.mode == LayerMode::Override) {
            blendInto(pose_, layerPose_, l.weight, l.mask);
        } else {
            evaluateLayer(l, true, referencePose_);
            addInto(pose_, layerPose_, referencePose_, l.weight, l.mask);
        }
    }
}

} // namespace animation
