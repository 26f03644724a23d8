/*
 * Builds sound buffers and overwrites parts of them. The constructor checks the format, so later
 * code can divide by the channel count and frequency; Create goes through the same checks, and
 * SetData keeps the buffer's size.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <stdexcept>

namespace lf {

AudioClip::AudioClip(std::string name, std::vector<float> data, int channels, int frequency)
    : name_(std::move(name)), data_(std::move(data)), channels_(channels), frequency_(frequency) {
    if (channels < 1 || channels > kMaxChannels) {
        throw std::invalid_argument("audio clip '" + name_ + "': channels must be 1.." +
                                    std::to_string(kMaxChannels) + ", got " + std::to_string(channels));
    }
    if (frequency < 1 || frequency > kMaxFrequency) {
        throw std::invalid_argument("audio clip '" + name_ + "': frequency must be 1.." +
                                    std::to_string(kMaxFrequency) + ", got " + std::to_string(frequency));
    }
    // The channel check above has to come first, since zero channels would divide by zero here.
    if (data_.size() % static_cast<size_t>(channels) != 0) {
        throw std::invalid_argument("audio clip '" + name_ + "': sample count is not a whole number of frames");
    }
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int lengthSamples, int channels, int frequency) {
    if (lengthSamples < 0) throw std::invalid_argument("audio clip '" + name + "': negative length");
    // A negative channel count becomes 0 here, so the constructor reports it instead of a huge
    // allocation failing.
    std::vector<float> data(static_cast<size_t>(lengthSamples) * static_cast<size_t>(std::max(channels, 0)));
    return std::make_shared<AudioClip>(std::move(name), std::move(data), channels, frequency);
}

bool AudioClip::SetData(const std::vector<float>& data, int offsetSamples) {
    const auto ch = static_cast<size_t>(channels_);
    if (offsetSamples < 0 || data.size() % ch != 0) return false;
    const size_t start = static_cast<size_t>(offsetSamples) * ch;
    // Subtracting instead of adding cannot overflow. With 10 stereo frames and offset 8, start is
    // 16 and at most 4 floats fit.
    if (start > data_.size() || data.size() > data_.size() - start) return false;
    std::copy(data.begin(), data.end(), data_.begin() + static_cast<std::ptrdiff_t>(start));
    ++version_;
    return true;
}

}  // namespace lf
