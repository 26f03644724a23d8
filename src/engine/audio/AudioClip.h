#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace lf {

// A sound held in memory: interleaved float samples in -1..1, `channels` per
// frame, `frequency` frames per second. Made by code or read from a WAV file
// of the content; mixers read it, nothing else writes it but SetData.
class AudioClip {
public:
    static constexpr int kMaxChannels = 8;
    static constexpr int kMaxFrequency = 384000;

    // Throws std::invalid_argument for channels outside 1..kMaxChannels, a
    // frequency outside 1..kMaxFrequency, or data that is not whole frames.
    AudioClip(std::string name, std::vector<float> data, int channels, int frequency);
    // Silence of `lengthSamples` frames, to be filled with SetData.
    static std::shared_ptr<AudioClip> Create(std::string name, int lengthSamples, int channels, int frequency);

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    int samples() const { return static_cast<int>(data_.size() / static_cast<size_t>(channels_)); }
    float length() const { return static_cast<float>(samples()) / static_cast<float>(frequency_); }
    const std::vector<float>& data() const { return data_; }

    // Overwrites frames from `offsetSamples`; false, and nothing written, when
    // the data is not whole frames or runs past the end.
    bool SetData(const std::vector<float>& data, int offsetSamples);
    // Bumped by SetData so a mixer that copied the samples knows to copy again.
    uint64_t version() const { return version_; }

private:
    std::string name_;
    std::vector<float> data_;
    int channels_;
    int frequency_;
    uint64_t version_ = 0;
};

}  // namespace lf
