#pragma once
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/AudioMixer.h"

namespace lf {

// Mixes voices into a float stream at the device's rate: resampling, pitch,
// loops, seeks and positions exact to the sample. The game thread starts and
// steers voices; the device thread calls Render. Clips are copied on start
// (once per clip version), so a later SetData never races the device.
class VoiceMixer final : public AudioMixer {
public:
    VoiceMixer(int outputRate, int outputChannels);

    VoiceId Start(std::shared_ptr<const AudioClip> clip, const AudioVoiceParams& params, float startSeconds) override;
    void Stop(VoiceId voice) override;
    void SetPaused(VoiceId voice, bool isPaused) override;
    void SetParams(VoiceId voice, const AudioVoiceParams& params) override;
    void Seek(VoiceId voice, float seconds) override;
    bool IsActive(VoiceId voice) const override;
    float Position(VoiceId voice) const override;
    void SetMasterVolume(float volume) override;
    // The device keeps its own time.
    void Advance(float seconds) override { (void)seconds; }

    // Overwrites `frames` frames of interleaved output.
    void Render(float* out, int frames);
    // While halted (window in the background) the output is silent and voices hold still.
    void SetHalted(bool isHalted);
    size_t activeVoiceCount() const;
    int outputRate() const { return outputRate_; }
    int outputChannels() const { return outputChannels_; }

private:
    struct Samples {
        std::vector<float> data;
        int channels = 1;
        int frequency = 1;
        double frames() const { return static_cast<double>(data.size() / static_cast<size_t>(channels)); }
    };
    struct Voice {
        std::shared_ptr<const Samples> samples;
        AudioVoiceParams params;
        double position = 0;  // in source frames
        bool isPaused = false;
    };
    struct CacheEntry {
        std::weak_ptr<const AudioClip> clip;
        uint64_t version = 0;
        std::shared_ptr<const Samples> samples;
    };

    std::shared_ptr<const Samples> CopyOf(const std::shared_ptr<const AudioClip>& clip);
    // False when the voice has ended.
    bool MixVoice(Voice& voice, float* out, int frames) const;
    struct Stereo {
        float left = 0;
        float right = 0;
    };
    static Stereo SampleAt(const Samples& s, double position, bool isLoop);

    const int outputRate_;
    const int outputChannels_;
    mutable std::mutex mutex_;
    std::map<VoiceId, Voice> voices_;
    std::map<const AudioClip*, CacheEntry> cache_;  // game thread only
    VoiceId nextId_ = 1;
    float masterVolume_ = 1;
    bool isHalted_ = false;
};

}  // namespace lf
