#pragma once
#include <memory>
#include <string>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/sdl/VoiceMixer.h"

namespace lf {

// Sound output through SDL2_mixer. Every voice is mixed by the VoiceMixer
// into SDL_mixer's stream (its chunks offer no pitch, seek or position,
// which audio sources need). Without a usable device it falls back to SDL's
// dummy driver, so a machine without sound still runs the same code.
class SdlMixerBackend final : public AudioMixer {
public:
    static constexpr int kRate = 44100;

    // Throws std::runtime_error when not even the dummy driver opens.
    SdlMixerBackend();
    ~SdlMixerBackend() override;
    SdlMixerBackend(const SdlMixerBackend&) = delete;
    SdlMixerBackend& operator=(const SdlMixerBackend&) = delete;

    VoiceId Start(std::shared_ptr<const AudioClip> clip, const AudioVoiceParams& params, float startSeconds) override {
        return voices_.Start(std::move(clip), params, startSeconds);
    }
    void Stop(VoiceId voice) override { voices_.Stop(voice); }
    void SetPaused(VoiceId voice, bool isPaused) override { voices_.SetPaused(voice, isPaused); }
    void SetParams(VoiceId voice, const AudioVoiceParams& params) override { voices_.SetParams(voice, params); }
    void Seek(VoiceId voice, float seconds) override { voices_.Seek(voice, seconds); }
    bool IsActive(VoiceId voice) const override { return voices_.IsActive(voice); }
    float Position(VoiceId voice) const override { return voices_.Position(voice); }
    void SetMasterVolume(float volume) override { voices_.SetMasterVolume(volume); }
    void Advance(float seconds) override { voices_.Advance(seconds); }

    // Silence while the game is in the background.
    void SetHalted(bool isHalted) { voices_.SetHalted(isHalted); }
    const std::string& driver() const { return driver_; }
    bool isDummy() const { return driver_ == "dummy"; }
    VoiceMixer& voices() { return voices_; }

private:
    static void Fill(void* self, unsigned char* stream, int bytes);
    bool Open(std::string& error);

    VoiceMixer voices_;
    std::string driver_;
    bool isOpen_ = false;
};

}  // namespace lf
