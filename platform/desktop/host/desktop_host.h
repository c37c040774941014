#pragma once
// The desktop host: the window, the input devices and the sound around the engine's frame
// loop. Each frame it hands the window's events to the input package, runs the world's frame
// (the same frame and fixed physics step as headless), lets the sound follow the scene and
// draws the screen's picture (the cameras, then the overlay canvases, as a headless screenshot
// draws it, then the ads the simulated networks show) into the window, the 3-D view through the
// window's own OpenGL context. Losing focus pauses the game (no frames, no sound, every key let
// go), after pressing the game's shown pause button (ui's ButtonShortcut "pause") and letting it
// freeze; the pause key ("input.pause") presses that button, or "resume" while paused. Settings
// changed while it runs (bindings, volumes, the frame cap) are read again. Closing the window quits through
// Application::Quit, which saves the settings.
//
// It knows nothing of the game: what is music and where the sound switch is come in as hooks.

#include "desktop/ads/ad_panel.h"
#include "desktop/host/error_strip.h"
#include "desktop/host/window.h"

#include <functional>
#include <memory>
#include <string>

union SDL_Event;

namespace engine {
class AudioSource;
class Camera;
class RenderTexture;
class World;
} // namespace engine

namespace engine::desktop {

class AudioFollower;
class InputFeed;
class MixerOutput;

struct HostHooks {
    std::function<bool(const AudioSource&)> isMusic; // which sources are music (unset: none)
    std::function<bool()> effectsOn;                 // the sound-effects switch (unset: on)
    std::function<bool()> wantsPointerCapture;       // hide and hold the mouse for looking
};

class DesktopHost {
public:
    explicit DesktopHost(HostHooks hooks);
    ~DesktopHost();
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;

    // Opens the window and the sound, and reads the bindings and volumes from the settings
    // store. "" on success, else why there is no window. No sound only warns.
    std::string open(const WindowOptions& options);

    // One frame of `seconds` of real time: events, input, the world's frame, sound, picture.
    // While paused only events are handled and the picture is drawn again.
    void frame(World& world, float seconds);
    // Frames on the real clock until the window is closed or the game quits (a HostLoop's steps),
    // then endPlay().
    void play(World& world);
    // What closing the window does after the last frame: the window's size remembered, the
    // sounds stopped, Application::Quit (the game saves) and the settings saved. For a loop of
    // frames other than play()'s (a script's, the web page's) once closing() is set.
    void endPlay();
    // A paused game's step: the window's events, and its last picture shown again.
    void idle();
    // Frames a second at most, 0 for none (vsync paces).
    int frameCap() const { return frameCap_; }
    // Seconds on a steady clock.
    static double clock();
    // Hands the queued window events to the input package now (taps click at once).
    void pumpEvents();
    // Draws the screen's picture without running a frame (for a screenshot: read it before
    // present()).
    void draw();
    void present();

    bool paused() const { return paused_; }
    bool closing() const { return closing_; }
    Window& window() { return window_; }
    InputFeed& input() { return *input_; }
    const AdPanel& ads() const { return ads_; }
    bool hasSound() const;

private:
    void handle(const SDL_Event& event);
    bool handledByAds(const SDL_Event& event); // the ad panel or a banner took it
    void followAds(float seconds);
    void fitScreen(); // the screen's size for canvases and the pointer, after a resize
    void setPaused(bool paused);
    void loseFocus();
    void followPauseKey();
    void followSettings();
    void readFrameCap();
    void rememberWindowSize();
    void drawView(Camera& camera); // a camera's 3-D view straight into the window
    void showAgain();              // the last picture again (paused)

    HostHooks hooks_;
    Window window_;
    std::unique_ptr<InputFeed> input_;
    std::unique_ptr<MixerOutput> output_;
    std::unique_ptr<AudioFollower> audio_;
    std::unique_ptr<RenderTexture> picture_; // the screen (or the canvases over it), drawn on the CPU
    AdPanel ads_;
    ErrorStrip errorStrip_;     // content errors, over the game while it plays on
    bool direct_ = false;       // 3-D views straight into the window, the picture only canvases
    bool kept_ = false;         // the window holds the last picture for showAgain()
    int viewsDrawn_ = 0;        // in the picture being drawn
    uint64_t layerVersion_ = 0; // the canvas layer's version after the last view
    bool paused_ = false;
    float freezing_ = 0;               // seconds left for the game's pause to freeze it, after focus was lost
    uint64_t settingsSeen_ = 0;        // the settings store's version the host last read
    bool resumed_ = false;             // the next frame is the first after a pause
    float lastSeconds_ = 1.0f / 60.0f; // the last frame's length
    bool closing_ = false;
    bool captured_ = false;
    int frameCap_ = 0; // frames a second at most, 0 for none (vsync paces)
};

} // namespace engine::desktop
