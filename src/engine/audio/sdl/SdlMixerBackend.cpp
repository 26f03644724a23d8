#include "engine/audio/sdl/SdlMixerBackend.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "engine/core/Log.h"

namespace lf {

namespace {
constexpr int kChannels = 2;
// The device's buffer, 5.8 ms: how late a sound starts, and what closing
// costs, since SDL's audio thread waits out two buffers for the sound to
// drain after finishing the one it is in (1024 frames made every exit wait
// about 67 ms).
constexpr int kChunkFrames = 256;
}  // namespace

SdlMixerBackend::SdlMixerBackend() : voices_(kRate, kChannels) {
    std::string error;
    if (Open(error)) return;
    Log::Warn("no sound device ({}); using SDL's dummy audio driver", error);
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    std::string dummyError;
    if (!Open(dummyError)) throw std::runtime_error("no sound output, not even SDL's dummy driver: " + dummyError);
}

SdlMixerBackend::~SdlMixerBackend() {
    if (!isOpen_) return;
    Mix_HookMusic(nullptr, nullptr);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlMixerBackend::Open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return false;
    }
    // No changes allowed: the hook below writes exactly this format and SDL
    // converts to whatever the device wants.
    if (Mix_OpenAudioDevice(kRate, AUDIO_S16SYS, kChannels, kChunkFrames, nullptr, 0) != 0) {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    driver_ = driver ? driver : "";
    isOpen_ = true;
    Mix_HookMusic(&SdlMixerBackend::Fill, this);
    Log::Info("sound output on '{}'", driver_);
    return true;
}

// Runs on SDL's audio thread.
void SdlMixerBackend::Fill(void* self, unsigned char* stream, int bytes) {
    auto* backend = static_cast<SdlMixerBackend*>(self);
    const int frames = bytes / static_cast<int>(sizeof(Sint16) * kChannels);
    thread_local std::vector<float> mix;
    mix.resize(static_cast<size_t>(frames) * kChannels);
    backend->voices_.Render(mix.data(), frames);
    auto* out = reinterpret_cast<Sint16*>(stream);
    for (size_t i = 0; i < mix.size(); ++i) {
        out[i] = static_cast<Sint16>(std::clamp(mix[i], -1.0f, 1.0f) * 32767.0f);
    }
}

}  // namespace lf
