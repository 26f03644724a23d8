#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioMixer.h"

namespace lf {

// A mixer without a device: voices advance only by the game clock it is
// given, so a headless run hears exactly what its frames say and a test can
// ask what is playing and what was started.
class NullAudioBackend final : public AudioMixer {
public:
    struct VoiceState {
        VoiceId id = 0;
        std::shared_ptr<const AudioClip> clip;
        AudioVoiceParams params;
        float position = 0;
        bool isPaused = false;
    };

    VoiceId Start(std::shared_ptr<const AudioClip> clip, const AudioVoiceParams& params, float startSeconds) override;
    void Stop(VoiceId voice) override;
    void SetPaused(VoiceId voice, bool isPaused) override;
    void SetParams(VoiceId voice, const AudioVoiceParams& params) override;
    void Seek(VoiceId voice, float seconds) override;
    bool IsActive(VoiceId voice) const override;
    float Position(VoiceId voice) const override;
    void SetMasterVolume(float volume) override { masterVolume_ = volume; }
    void Advance(float seconds) override;

    float masterVolume() const { return masterVolume_; }
    // Active voices in start order.
    std::vector<VoiceState> voices() const;
    // Names of the clips of active, unpaused voices, in start order.
    std::vector<std::string> PlayingClipNames() const;
    // Names of every clip started since the last ClearHistory, in order.
    const std::vector<std::string>& startedClipNames() const { return started_; }
    void ClearHistory() { started_.clear(); }

private:
    std::map<VoiceId, VoiceState> voices_;  // ids grow, so this is start order
    std::vector<std::string> started_;
    VoiceId nextId_ = 1;
    float masterVolume_ = 1;
};

}  // namespace lf
