#include "desktop/audio/mixer_output.h"

#include "desktop/audio/clip_files.h"
#include "desktop/audio/voice.h"
#include "engine/core/files.h"
#include "engine/core/log.h"

#include <SDL.h>
#include <SDL_mixer.h>
#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#endif

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace engine::desktop {

namespace {
constexpr int kRate = 44100;
constexpr int kFirstChannels = 32;
constexpr int kMostChannels = 256;

// Runs on the audio thread for every playing channel: the voice writes the channel's samples,
// replacing the chunk's own, which only keeps the channel running.
void renderVoice(int, void* stream, int bytes, void* voice) {
    auto* v = static_cast<Voice*>(voice);
    v->render(static_cast<int16_t*>(stream), static_cast<size_t>(bytes) / sizeof(int16_t) / 2);
}

#ifndef __EMSCRIPTEN__
void silentAlsa(const char*, int, const char*, int, const char*, ...) {}
#endif

// Without a sound card ALSA writes a dozen lines of its own to the standard error before SDL
// gives up on it; the host's one warning says what matters. Its handler is set in the same
// library SDL loads (it stays loaded for that).
void quietAlsa() {
#ifdef __EMSCRIPTEN__
    // The browser's Web Audio: no ALSA, and no loading of libraries.
#else
    static const bool done = [] {
        if (void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL)) {
            using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
            if (auto set = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler")))
                set(silentAlsa);
        }
        return true;
    }();
    (void)done;
#endif
}

int mixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
} // namespace

struct MixerOutput::Impl {
    struct Channel {
        VoiceId id = 0;
        Voice voice;
        bool paused = false;
    };
    bool open = false;
    bool allPaused = false;
    std::map<std::string, Mix_Chunk*> chunks; // null: cannot be played (said once)
    std::vector<std::unique_ptr<Channel>> channels;
    std::map<VoiceId, int> channelOf;
    VoiceId nextId = 1;

    Mix_Chunk* chunk(const std::string& name) {
        if (auto it = chunks.find(name); it != chunks.end()) return it->second;
        std::string error;
        Mix_Chunk* loaded = nullptr;
        if (auto file = findClipFile(name, error)) {
            std::string why;
            if (const std::optional<std::string> bytes = readFile(*file, &why)) {
                // The mixer decodes into a buffer of its own, so the bytes may go afterwards.
                loaded =
                    Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1);
                if (!loaded) error = "cannot read " + file->string() + ": " + Mix_GetError();
            } else {
                error = "cannot read " + file->string() + ": " + why;
            }
        }
        if (!loaded) Log::error("sound clip \"" + name + "\": " + error);
        chunks[name] = loaded;
        return loaded;
    }

    int freeChannel() {
        for (size_t i = 0; i < channels.size(); ++i)
            if (!channels[i]->id) return static_cast<int>(i);
        if (channels.size() >= kMostChannels) return -1;
        const size_t first = channels.size();
        const size_t count = first ? first * 2 : kFirstChannels;
        Mix_AllocateChannels(static_cast<int>(count));
        while (channels.size() < count) channels.push_back(std::make_unique<Channel>());
        return static_cast<int>(first);
    }

    Channel* find(VoiceId id) const {
        auto it = channelOf.find(id);
        return it == channelOf.end() ? nullptr : channels[it->second].get();
    }
};

MixerOutput::MixerOutput() : impl_(std::make_unique<Impl>()) {}

MixerOutput::~MixerOutput() {
    if (!impl_->open) return;
    Mix_HaltChannel(-1);
    for (auto& [name, chunk] : impl_->chunks)
        if (chunk) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string MixerOutput::open() {
    if (impl_->open) return {};
    quietAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return std::string("no audio: ") + SDL_GetError();
    // No format changes allowed: SDL converts for us, and the voices render 16-bit stereo.
    if (Mix_OpenAudioDevice(kRate, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
        std::string error = std::string("cannot open the audio device: ") + Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return error;
    }
    impl_->open = true;
    return {};
}

bool MixerOutput::isOpen() const {
    return impl_->open;
}

SoundOutput::VoiceId MixerOutput::start(const std::string& clip, const VoiceSettings& settings) {
    if (!impl_->open) return 0;
    Mix_Chunk* chunk = impl_->chunk(clip);
    if (!chunk) return 0;
    const int channel = impl_->freeChannel();
    if (channel < 0) {
        Log::warning("sound clip \"" + clip + "\": more than " + std::to_string(kMostChannels) +
                     " sounds at once, this one is not played");
        return 0;
    }
    Impl::Channel& c = *impl_->channels[channel];
    c.voice.start({reinterpret_cast<const int16_t*>(chunk->abuf), chunk->alen / (2 * sizeof(int16_t)), 2},
                  settings.pitch, settings.loop);
    c.voice.setPan(settings.pan);
    c.paused = settings.paused;
    Mix_Volume(channel, mixerVolume(settings.volume));
    // The voice is in place before the channel runs, so the first buffer is already its own.
    Mix_RegisterEffect(channel, renderVoice, nullptr, &c.voice);
    if (Mix_PlayChannel(channel, chunk, -1) < 0) {
        Log::error("sound clip \"" + clip + "\": " + Mix_GetError());
        Mix_UnregisterAllEffects(channel);
        return 0;
    }
    if (c.paused || impl_->allPaused) Mix_Pause(channel);
    c.id = impl_->nextId++;
    impl_->channelOf[c.id] = channel;
    return c.id;
}

void MixerOutput::update(VoiceId voice, const VoiceSettings& settings) {
    Impl::Channel* c = impl_->find(voice);
    if (!c) return;
    const int channel = impl_->channelOf[voice];
    Mix_Volume(channel, mixerVolume(settings.volume));
    c->voice.pitch.store(settings.pitch);
    c->voice.loop.store(settings.loop);
    c->voice.setPan(settings.pan);
    if (settings.paused != c->paused) {
        c->paused = settings.paused;
        if (c->paused)
            Mix_Pause(channel);
        else if (!impl_->allPaused)
            Mix_Resume(channel);
    }
}

void MixerOutput::stop(VoiceId voice) {
    auto it = impl_->channelOf.find(voice);
    if (it == impl_->channelOf.end()) return;
    // Halting waits for the audio thread and removes the effect, so the voice is free after.
    Mix_HaltChannel(it->second);
    impl_->channels[it->second]->id = 0;
    impl_->channelOf.erase(it);
}

bool MixerOutput::finished(VoiceId voice) const {
    const Impl::Channel* c = impl_->find(voice);
    return !c || c->voice.finished();
}

void MixerOutput::pauseAll(bool paused) {
    if (!impl_->open || paused == impl_->allPaused) return;
    impl_->allPaused = paused;
    for (size_t i = 0; i < impl_->channels.size(); ++i) {
        const Impl::Channel& c = *impl_->channels[i];
        if (!c.id || c.paused) continue;
        if (paused)
            Mix_Pause(static_cast<int>(i));
        else
            Mix_Resume(static_cast<int>(i));
    }
}

int MixerOutput::channelsInUse() const {
    return static_cast<int>(impl_->channelOf.size());
}

} // namespace engine::desktop
