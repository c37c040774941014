#pragma once
// Plays clips on a skeleton in layers and makes one pose of them each update.
//
// Layer 0 is the whole body at full weight (standing, walking, a fall); layers added above it
// override part of the body (the arms aiming while the legs walk) or add to it (a flinch, the
// kick of a shot), each with a weight that fades in and out. A layer plays one clip or a blend
// of two or three clips by its parameter (idle, walk and run by speed), their times kept in
// step so that the feet of a walk and a run fall together; a change of what a layer plays
// fades from the old to the new.
//
//   AnimationPlayer player(skeleton);
//   int arms = player.addLayer(LayerMode::Override, maskFrom(skeleton, skeleton.find("spine")));
//   player.playBlend(0, std::array{BlendClip{&idle, 0}, BlendClip{&walk, 1.8f}, BlendClip{&run, 3.6f}});
//   player.setParameter(0, speed);
//   player.play(arms, aim);
//   player.update(dt);                    // then player.pose(), player.events()

#include "animation/clips/clip.h"
#include "animation/clips/pose_blend.h"

#include <array>
#include <span>
#include <vector>

namespace animation {

class Skeleton;

enum class LayerMode { Override, Additive };

// A clip of a blend, played in full where the layer's parameter is `at`.
struct BlendClip {
    const Clip* clip = nullptr;
    float at = 0;
};

// An event a clip passed during the last update.
struct PlayedEvent {
    int layer;
    const Clip* clip;
    const ClipEvent* event;
};

class AnimationPlayer {
public:
    static constexpr int MaxBlend = 3;

    // Keeps a reference to the skeleton, and pointers to the clips it plays: both must outlive it.
    explicit AnimationPlayer(const Skeleton& skeleton);

    // A new layer over the others, at weight 0 until setWeight; returns its index.
    int addLayer(LayerMode mode, JointMask mask = {});
    int layerCount() const { return static_cast<int>(layers_.size()); }

    // Plays `clip` on the layer from its start, fading from what the layer played over `fade`
    // seconds. Asking for what the layer already plays changes nothing, so a caller may ask
    // every frame; `restart` plays it again from its start.
    void play(int layer, const Clip& clip, float fade = 0.2f, float speed = 1);
    // The same for a blend of one to three looping clips, in any order of `at`.
    void playBlend(int layer, std::span<const BlendClip> clips, float fade = 0.2f, float speed = 1);
    void restart(int layer, float fade = 0.1f);
    // Puts the layer's clips at `phase` (0..1) of their length, without a fade or events.
    void seek(int layer, float phase);

    void setParameter(int layer, float value);
    void setSpeed(int layer, float speed);
    // The layer's weight runs to `weight` (0..1) in `fade` seconds. Layer 0 stays at 1.
    void setWeight(int layer, float weight, float fade = 0.2f);
    float weight(int layer) const;

    // The clip with the largest share of what the layer plays (none before it plays anything).
    const Clip* playing(int layer) const;
    // How far through its clips the layer is, 0..1.
    float phase(int layer) const;
    // Whether a layer's clip (not a loop) has reached its end.
    bool finished(int layer) const;

    // Moves every layer on by dt seconds and makes the pose.
    void update(float dt);
    const Pose& pose() const { return pose_; }
    // The events passed during the last update, by layers at half weight or more or on their way there.
    const std::vector<PlayedEvent>& events() const { return events_; }

private:
    struct Motion {
        std::array<BlendClip, MaxBlend> clips{};
        int count = 0;
        float phase = 0; // 0..1 through the clips
        float speed = 1;
        bool fresh = true; // not yet updated: events at its very start still to come
    };
    struct Layer {
        LayerMode mode = LayerMode::Override;
        JointMask mask;
        Motion current, previous;
        float fade = 0, fadeLeft = 0; // seconds of the fade from previous to current
        float weight = 0, target = 0, weightRate = 0;
        float parameter = 0;
    };

    void start(Layer& layer, const Motion& motion, float fade);
    std::array<float, MaxBlend> shares(const Motion& m, float parameter) const;
    static float length(const Motion& m, const std::array<float, MaxBlend>& share);
    void advance(int index, Layer& layer, Motion& m, float dt, bool report);
    void evaluate(const Motion& m, float parameter, float phase, Pose& out);
    void evaluateLayer(const Layer& layer, bool reference, Pose& out);

    const Skeleton& skeleton_;
    Pose rest_;
    std::vector<Layer> layers_;
    Pose pose_, layerPose_, referencePose_, scratch_, previousPose_;
    std::vector<PlayedEvent> events_;
    std::vector<const ClipEvent*> passed_;
};

} // namespace animation
