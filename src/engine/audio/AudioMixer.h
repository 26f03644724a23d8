#pragma once
#include <cstdint>
#include <memory>

#include "engine/audio/AudioClip.h"

namespace lf {

// What a voice plays with; sources push changes every frame.
struct AudioVoiceParams {
    float volume = 1;  // 0..1, before the master volume
    float pitch = 1;   // playback speed factor; 0 or less holds the voice still
    bool isLoop = false;
};

// The sound output behind every audio source of a scene: a device mixer
// (SDL) in windowed runs, a clock-driven model in tests and headless runs.
// A voice is one clip playing; it ends by itself at the clip's end unless it
// loops. Id 0 is no voice.
class AudioMixer {
public:
    using VoiceId = uint32_t;

    virtual ~AudioMixer() = default;
    // Starts `clip` at `startSeconds` into it; 0 when it cannot be played.
    virtual VoiceId Start(std::shared_ptr<const AudioClip> clip, const AudioVoiceParams& params,
                          float startSeconds) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void SetPaused(VoiceId voice, bool isPaused) = 0;
    virtual void SetParams(VoiceId voice, const AudioVoiceParams& params) = 0;
    virtual void Seek(VoiceId voice, float seconds) = 0;
    // Started, not stopped, not ended; paused voices are still active.
    virtual bool IsActive(VoiceId voice) const = 0;
    // Seconds into the clip; 0 for a voice that is not active.
    virtual float Position(VoiceId voice) const = 0;
    // The listener's volume times its mute, applied to every voice.
    virtual void SetMasterVolume(float volume) = 0;
    // `seconds` of the game's unscaled clock passed. A device mixer runs on
    // its own clock and ignores this.
    virtual void Advance(float seconds) = 0;
};

}  // namespace lf
