#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace lf {

// Reads RIFF/WAVE sound files: integer PCM of 8, 16, 24 or 32 bits and float
// samples of 32 or 64 bits, plain or in the extensible header. Anything else,
// or a file cut short, is a ContentError naming the file and the part at fault.
class WavFile {
public:
    static std::shared_ptr<AudioClip> Load(const std::filesystem::path& file, const std::string& shownName);
    static std::shared_ptr<AudioClip> Parse(const std::vector<uint8_t>& bytes, const std::string& shownName);
    // The bytes of a 16-bit PCM file holding `clip`, for tools and tests.
    static std::vector<uint8_t> Encode16(const AudioClip& clip);

private:
    struct Format {
        int code = 0;
        int channels = 0;
        int sampleRate = 0;
        int blockAlign = 0;
        int bits = 0;
    };
    static Format ReadFormat(const uint8_t* p, uint32_t size, const std::string& shownName);
    static void CheckFormat(const Format& f, const std::string& shownName);
    static std::vector<float> DecodeSamples(const uint8_t* p, uint32_t size, const Format& f);
};

}  // namespace lf
