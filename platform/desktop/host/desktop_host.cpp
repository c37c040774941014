#include "desktop/host/desktop_host.h"

#include "desktop/audio/audio_follower.h"
#include "desktop/audio/mixer_output.h"
#include "desktop/host/host_loop.h"
#include "desktop/input/input_feed.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/settings_store.h"
#include "engine/world/time.h"
#include "engine/world/world.h"
#include "render/camera.h"
#include "render/gl/gl_renderer.h"
#include "render/gl/graphics_context.h"
#include "render/graphics_device.h"
#include "render/painter.h"
#include "render/render_texture.h"
#include "ui/drawing/canvas_drawing.h"
#include "ui/layout/canvas.h"
#include "ui/widgets/button_shortcut.h"

#include <SDL.h>

#include <algorithm>

namespace engine::desktop {

namespace {
float volumeSetting(std::string_view key) {
    if (!SettingsStore::HasKey(key)) SettingsStore::SetFloat(key, 1.0f);
    return std::clamp(SettingsStore::GetFloat(key, 1.0f), 0.0f, 1.0f);
}
} // namespace

DesktopHost::DesktopHost(HostHooks hooks) : hooks_(std::move(hooks)) {}

DesktopHost::~DesktopHost() {
    if (direct_) Camera::setScreenViewDrawer(nullptr);
    audio_.reset(); // stops the voices before the device closes
    output_.reset();
    input_.reset(); // closes the controllers
    window_.close();
    SDL_Quit(); // the rest of SDL too (its D-Bus connection)
}

std::string DesktopHost::open(const WindowOptions& options) {
    if (std::string error = window_.open(options); !error.empty()) return error;
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER); // without controllers the keyboard still plays
    // The 3-D view draws through the window's context rather than an offscreen one of its own,
    // straight into the window's framebuffer when the renderer is there.
    GraphicsDevice::useContext(window_.graphicsContext());
    picture_ = std::make_unique<RenderTexture>(1, 1);
    direct_ = GraphicsDevice::renderer() != nullptr;
    if (direct_) Camera::setScreenViewDrawer([this](Camera& camera) { drawView(camera); });

    input_ = std::make_unique<InputFeed>(Bindings::fromSettings());
    settingsSeen_ = SettingsStore::version();
    ads_ = AdPanel(AdTiming::fromSettings());
    fitScreen();

    output_ = std::make_unique<MixerOutput>();
    if (std::string error = output_->open(); !error.empty()) Log::warning("playing without sound: " + error);
    AudioMix mix;
    mix.master = volumeSetting("audio.volume");
    mix.music = volumeSetting("audio.musicVolume");
    mix.effects = volumeSetting("audio.effectsVolume");
    mix.isMusic = hooks_.isMusic;
    mix.effectsOn = hooks_.effectsOn;
    audio_ = std::make_unique<AudioFollower>(*output_, std::move(mix));

    readFrameCap();
    return {};
}

void DesktopHost::readFrameCap() {
    if (!SettingsStore::HasKey("display.maxFps")) SettingsStore::SetInt("display.maxFps", 0);
    frameCap_ = std::max(0, SettingsStore::GetInt("display.maxFps", 0));
    if (!frameCap_ && !window_.vsync()) frameCap_ = 60; // nothing else paces the frames
}

// A settings screen changes them while the game plays: what the host keeps is read again.
void DesktopHost::followSettings() {
    if (SettingsStore::version() == settingsSeen_) return;
    input_->setBindings(Bindings::fromSettings());
    audio_->setVolumes(volumeSetting("audio.volume"), volumeSetting("audio.musicVolume"),
                       volumeSetting("audio.effectsVolume"));
    readFrameCap();
    settingsSeen_ = SettingsStore::version();
}

// In a level the game's own pause comes first, so that coming back shows the pause menu: the
// frames run on, the player's controls let go, until the game has frozen (a second at most).
void DesktopHost::loseFocus() {
    input_->releaseAll();
    if (ButtonShortcut::press("pause")) {
        freezing_ = 1.0f;
        return;
    }
    setPaused(true);
}

// The pause key presses the pause button while a level plays, and Resume while it is paused.
void DesktopHost::followPauseKey() {
    if (!input_->takePauseRequest() || ads_.covering()) return;
    if (!ButtonShortcut::press("pause")) ButtonShortcut::press("resume");
}

bool DesktopHost::hasSound() const {
    return output_ && output_->isOpen();
}

void DesktopHost::setPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    resumed_ = !paused;
    if (paused) input_->releaseAll();
    output_->pauseAll(paused);
    Log::info(paused ? "window lost focus: game paused" : "window has focus again: game resumed");
}

void DesktopHost::fitScreen() {
    Screen::width = window_.pixelWidth();
    Screen::height = window_.pixelHeight();
    input_->setWindowSize(window_.width(), window_.height(), Screen::width, Screen::height);
    Canvas::fitAllToScreen();
}

void DesktopHost::rememberWindowSize() {
    if (window_.fullscreen()) return;
    SettingsStore::SetInt("display.width", window_.width());
    SettingsStore::SetInt("display.height", window_.height());
}

void DesktopHost::handle(const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT:
        closing_ = true;
        break;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            window_.followSize();
            fitScreen();
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            loseFocus();
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            freezing_ = 0;
            setPaused(false);
            break;
        case SDL_WINDOWEVENT_CLOSE:
            closing_ = true;
            break;
        default:
            break;
        }
        break;
    default:
        if (!paused_ && !handledByAds(e)) input_->handle(e);
        break;
    }
}

bool DesktopHost::handledByAds(const SDL_Event& e) {
    const int w = window_.width() > 0 ? window_.width() : 1, h = window_.height() > 0 ? window_.height() : 1;
    auto pixel = [&](int x, int y) {
        return Vector2{static_cast<float>(x) * Screen::width / w, static_cast<float>(y) * Screen::height / h};
    };
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT) {
            const Vector2 at = pixel(e.button.x, e.button.y);
            return e.type == SDL_MOUSEBUTTONDOWN ? ads_.press(at, Screen::width, Screen::height)
                                                 : ads_.release(at, Screen::width, Screen::height);
        }
        return ads_.covering();
    case SDL_KEYDOWN:
        if (ads_.covering() && e.key.keysym.sym == SDLK_ESCAPE && !e.key.repeat) ads_.back();
        return ads_.covering();
    case SDL_CONTROLLERBUTTONDOWN:
        if (ads_.covering() &&
            (e.cbutton.button == SDL_CONTROLLER_BUTTON_B || e.cbutton.button == SDL_CONTROLLER_BUTTON_BACK))
            ads_.back();
        return ads_.covering();
    case SDL_KEYUP:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEWHEEL:
    case SDL_CONTROLLERBUTTONUP:
    case SDL_CONTROLLERAXISMOTION:
        return ads_.covering();
    default:
        return false; // controllers coming and going
    }
}

void DesktopHost::followAds(float seconds) {
    const bool was = ads_.covering();
    ads_.follow(seconds);
    if (ads_.covering() && !was) input_->releaseAll(); // the game lets go of what was held under it
}

void DesktopHost::pumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e);
}

void DesktopHost::drawView(Camera& camera) {
    // A view drawn after another camera's canvases covers them, as on one surface: what the
    // layer holds goes into the window first.
    if (viewsDrawn_++ == 0) {
        window_.clear(Color::black()); // the screen starts black, as drawScreen's
    } else if (picture_->contentVersion() != layerVersion_) {
        std::string why;
        window_.showOver(*picture_, true, why);
        Painter2D(*picture_).clear(Color::clear());
    }
    if (GlRenderer* renderer = GraphicsDevice::renderer())
        renderer->drawToFramebuffer(camera, 0, Screen::width, Screen::height);
    layerVersion_ = picture_->contentVersion();
}

void DesktopHost::draw() {
    picture_->setSize(Screen::width, Screen::height);
    if (direct_) {
        // The 3-D views straight into the window's framebuffer (drawView), the canvases and ads
        // on the CPU into a clear layer laid over them (or, with no view drawn, over black).
        viewsDrawn_ = 0;
        drawScreen(*picture_, Color::clear());
        ads_.draw(*picture_);
        errorStrip_.draw(*picture_);
        std::string why;
        if (window_.showOver(*picture_, viewsDrawn_ > 0, why)) {
            kept_ = false;
            return;
        }
        Log::warning("the 3-D view goes through the CPU picture: " + why);
        direct_ = false;
        Camera::setScreenViewDrawer(nullptr);
    }
    drawScreen(*picture_);
    ads_.draw(*picture_);
    errorStrip_.draw(*picture_);
    window_.show(*picture_);
    kept_ = true; // show() keeps the picture for showAgain()
}

void DesktopHost::showAgain() {
    if (!kept_) { // the last picture went straight to the window: draw it again and keep it
        draw();
        window_.keepPicture();
        kept_ = true;
    }
    window_.showAgain();
}

void DesktopHost::present() {
    window_.present();
}

void DesktopHost::frame(World& world, float seconds) {
    pumpEvents();
    if (!paused_ && !closing_) {
        // The first frame after a pause starts a moment after the last look at the paused
        // window: those microseconds are no frame's time (a frame-rate readout would show tens of
        // thousands a second). It lasts as long as the last frame before the pause.
        if (resumed_) seconds = lastSeconds_;
        resumed_ = false;
        lastSeconds_ = seconds;
        followSettings();
        followPauseKey();
        followAds(seconds);
        // Never on a touch screen: a finger held and hidden could press nothing.
        const bool capture = hooks_.wantsPointerCapture && hooks_.wantsPointerCapture() && !ads_.covering() &&
                             !input_->touchSeen();
        if (capture != captured_) SDL_SetRelativeMouseMode(capture ? SDL_TRUE : SDL_FALSE);
        captured_ = capture;
        input_->setCaptured(capture);
        input_->beforeFrame(seconds);
        world.runFrame(seconds);
        if (freezing_ > 0 && (Time::timeScale() == 0 || (freezing_ -= seconds) <= 0)) {
            freezing_ = 0;
            setPaused(true);
        }
        followAds(0); // an ad the game showed in this frame is up at once
        errorStrip_.follow(seconds);
        audio_->follow(world);
        draw();
    } else {
        showAgain(); // nothing has changed
    }
    present();
}

void DesktopHost::idle() {
    pumpEvents();
    showAgain();
    present();
}

void DesktopHost::endPlay() {
    rememberWindowSize();
    audio_->stopAll();
    if (!Application::quitRequested()) Application::Quit();
    SettingsStore::Save(); // after Quit too: the window's size changed since its save
}

double DesktopHost::clock() {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

void DesktopHost::play(World& world) {
    HostLoop loop(*this, world);
    while (loop.step())
        if (loop.idleSeconds() > 0) SDL_Delay(static_cast<Uint32>(loop.idleSeconds() * 1000.0));
    endPlay();
}

} // namespace engine::desktop
