#pragma once
// A camera: what it sees (field of view, clip planes, layers), what it clears to, where it draws
// (the screen or a target surface) and "draw one picture now". A picture is the 3-D view, then
// whatever the layers above drawing add (ui's canvases). Every draw is counted, with the frame
// and times of the most recent ones, which is what tests check.

#include "engine/math/color.h"
#include "engine/object/component.h"
#include "engine/object/reflection.h"
#include "render/render_texture.h"

#include <array>
#include <cstddef>
#include <functional>
#include <iterator>
#include <memory>

namespace engine {

// What a camera does to its picture before drawing: clear to the scene's sky (RenderSettings),
// to backgroundColor, only the depth (drawing over what the last camera left), or nothing.
enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

class Camera : public Behaviour {
    VH_COMPONENT(Camera, Behaviour)
public:
    float fieldOfView = 60;     // vertical, degrees
    float nearClipPlane = 0.3f; // metres
    float farClipPlane = 1000;
    float depth = 0; // cameras drawing to the screen draw in increasing depth
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1}; // for SolidColor
    // Null: the screen. In scene files, a surface shared by name ("targetTexture": "LeftMfd").
    std::shared_ptr<RenderTexture> targetTexture;
    // Bit n set: objects on layer n are drawn. -1, all bits, draws every layer.
    int cullingMask = -1;

    struct Draw {
        int frame;          // Time::frameCount() when drawn
        float time;         // game time
        float unscaledTime; // real time
    };

    static constexpr size_t historyLimit = 256;
    // The last historyLimit draws in a ring of fixed size: drawing allocates nothing.
    class DrawHistory {
    public:
        size_t size() const { return count_; }
        bool empty() const { return count_ == 0; }
        const Draw& operator[](size_t i) const { return ring_[(first_ + i) % historyLimit]; }
        const Draw& front() const { return (*this)[0]; }
        const Draw& back() const { return (*this)[count_ - 1]; }
        void clear() { first_ = count_ = 0; }
        // Oldest first.
        class const_iterator {
        public:
            using iterator_category = std::forward_iterator_tag;
            using value_type = Draw;
            using difference_type = std::ptrdiff_t;
            using pointer = const Draw*;
            using reference = const Draw&;
            const_iterator() = default;
            const_iterator(const DrawHistory* h, size_t i) : history_(h), index_(i) {}
            reference operator*() const { return (*history_)[index_]; }
            pointer operator->() const { return &(*history_)[index_]; }
            const_iterator& operator++() {
                ++index_;
                return *this;
            }
            const_iterator operator++(int) {
                const_iterator before = *this;
                ++index_;
                return before;
            }
            bool operator==(const const_iterator& other) const { return index_ == other.index_; }

        private:
            const DrawHistory* history_ = nullptr;
            size_t index_ = 0;
        };
        const_iterator begin() const { return {this, 0}; }
        const_iterator end() const { return {this, count_}; }
        // Adds a draw, dropping the oldest when full.
        void push(const Draw& draw) {
            if (count_ < historyLimit) {
                ring_[(first_ + count_++) % historyLimit] = draw;
            } else {
                ring_[first_] = draw;
                first_ = (first_ + 1) % historyLimit;
            }
        }

    private:
        std::array<Draw, historyLimit> ring_{};
        size_t first_ = 0, count_ = 0;
    };

    // Draws one picture now into the target (or the screen, if the host has one), enabled or
    // not (a display turns its camera on around the call). Counted even when nothing is drawn.
    void Render();
    int renderCount() const { return renderCount_; }
    // The most recent draws, oldest first; at most historyLimit of them.
    const DrawHistory& draws() const { return draws_; }
    void clearDraws();

    // The first enabled camera tagged "MainCamera" in the loaded scenes, or null.
    static Camera* main();

    // Whether Render() makes pixels (the default) or only counts, as headless runs that need
    // no pictures choose.
    static void setDrawing(bool on);
    static bool drawing();

    // Drawing added after the 3-D view, in the order added (adding one twice adds it once).
    using OverlayDrawer = void (*)(Camera& camera, RenderTexture& target);
    static void addOverlayDrawer(OverlayDrawer drawer);

    // A host showing the screen through a framebuffer of its own (a window's) draws the 3-D view
    // of cameras without a target itself, straight into that framebuffer; the screen's surface
    // then gets only what is drawn over the views (the canvases). Unset (the default), the view
    // is drawn into the screen's surface.
    using ScreenViewDrawer = std::function<void(Camera& camera)>;
    static void setScreenViewDrawer(ScreenViewDrawer drawer);

    static void reflect(ClassBuilder<Camera>& c);

private:
    int renderCount_ = 0;
    DrawHistory draws_;
};

} // namespace engine
