/*
 * Converts between WAV bytes and AudioClip. Load reads a whole file and hands it to Parse, which
 * walks the chunks, has the format chunk read and checked, and decodes the first data chunk with
 * it. Decoding relies on that check having passed, since it divides by the block size and picks a
 * decoder by bit depth. Bad input ends in a ContentError naming the part at fault. Encode16 goes
 * the other way and writes 16-bit PCM with a fixed 44-byte header.
 */
#include "engine/audio/WavFile.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/core/ContentError.h"

namespace lf {

namespace {
constexpr int kFormatPcm = 1;
constexpr int kFormatFloat = 3;
constexpr int kFormatExtensible = 0xFFFE;

// WAV numbers are little-endian; building them by shifts works on any host. Bytes 34 12 (hex) give
// 0x1234.
uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t U32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}
// Little-endian writes into a buffer sized beforehand.
void Put16(std::vector<uint8_t>& out, size_t at, uint32_t v) {
    out[at] = static_cast<uint8_t>(v & 0xff);
    out[at + 1] = static_cast<uint8_t>((v >> 8) & 0xff);
}
// Low half first, so the four bytes come out little-endian.
void Put32(std::vector<uint8_t>& out, size_t at, uint32_t v) {
    Put16(out, at, v & 0xffff);
    Put16(out, at + 2, v >> 16);
}
void PutTag(std::vector<uint8_t>& out, size_t at, const char* tag) {
    for (size_t i = 0; i < 4; ++i) out[at + i] = static_cast<uint8_t>(tag[i]);
}

// Expects a pair of code and bits that CheckFormat accepted. Integer samples are divided by half
// their range, so they land in -1 up to just below 1; float samples pass through unscaled.
float DecodeOne(const uint8_t* p, const int code, const int bits) {
    if (code == kFormatFloat && bits == 32) {
        float f;
        // Copied rather than cast, because a sample may sit at an address not aligned for a float.
        std::memcpy(&f, p, 4);
        return f;
    }
    // Only 64-bit floats are left here, as CheckFormat allows no other size.
    if (code == kFormatFloat) {
        double d;
        std::memcpy(&d, p, 8);
        return static_cast<float>(d);
    }
    switch (bits) {
        // 8-bit samples are unsigned with silence at 128: 0 gives -1 and 192 gives 0.5.
        case 8: return (static_cast<float>(p[0]) - 128.0f) / 128.0f;
        case 16: return static_cast<float>(static_cast<int16_t>(U16(p))) / 32768.0f;
        case 24: {
            // The three bytes go into the top of the word so that the shift back down carries the
            // sign. Bytes FF FF FF become 0xFFFFFF00, which is -256, and shifting by 8 gives -1.
            int32_t v = static_cast<int32_t>(static_cast<uint32_t>(p[0]) << 8 | static_cast<uint32_t>(p[1]) << 16 |
                                             static_cast<uint32_t>(p[2]) << 24);
            return static_cast<float>(v >> 8) / 8388608.0f;
        }
        // Divides as a double, so a 32-bit value is rounded only once, on the way to float.
        default: return static_cast<float>(static_cast<double>(static_cast<int32_t>(U32(p))) / 2147483648.0);
    }
}
}  // namespace

std::shared_ptr<AudioClip> WavFile::Load(const std::filesystem::path& file, const std::string& shownName) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ContentError(shownName, "", "cannot open the file");
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return Parse(bytes, shownName);
}

WavFile::Format WavFile::ReadFormat(const uint8_t* p, uint32_t size, const std::string& shownName) {
    // The fields read below reach up to byte 16.
    if (size < 16) throw ContentError(shownName, "fmt", "format chunk shorter than 16 bytes");
    Format f;
    f.code = U16(p);
    f.channels = U16(p + 2);
    // Capped so that a huge rate stays positive as an int and CheckFormat can report it as out of
    // range.
    f.sampleRate = static_cast<int>(std::min<uint32_t>(U32(p + 4), 0x7fffffff));
    f.blockAlign = U16(p + 12);
    f.bits = U16(p + 14);
    if (f.code == kFormatExtensible) {
        // The extensible form keeps the real sample code in its sub-format, so the code is
        // replaced before CheckFormat sees it.
        if (size < 40) throw ContentError(shownName, "fmt", "extensible format chunk shorter than 40 bytes");
        f.code = U16(p + 24);  // the first two bytes of the sub-format GUID
    }
    return f;
}

void WavFile::CheckFormat(const Format& f, const std::string& shownName) {
    if (f.code != kFormatPcm && f.code != kFormatFloat) {
        throw ContentError(shownName, "fmt/audioFormat",
                           "only PCM (1) and float (3) samples are read, got " + std::to_string(f.code));
    }
    if (f.channels < 1 || f.channels > AudioClip::kMaxChannels) {
        throw ContentError(shownName, "fmt/channels", "must be 1.." + std::to_string(AudioClip::kMaxChannels) +
                                                          ", got " + std::to_string(f.channels));
    }
    if (f.sampleRate < 1 || f.sampleRate > AudioClip::kMaxFrequency) {
        throw ContentError(shownName, "fmt/sampleRate", "out of range: " + std::to_string(f.sampleRate));
    }
    const bool isPcmBits = f.code == kFormatPcm && (f.bits == 8 || f.bits == 16 || f.bits == 24 || f.bits == 32);
    const bool isFloatBits = f.code == kFormatFloat && (f.bits == 32 || f.bits == 64);
    if (!isPcmBits && !isFloatBits) {
        throw ContentError(shownName, "fmt/bitsPerSample", "unsupported: " + std::to_string(f.bits));
    }
    // 16-bit stereo must have a block of 4 bytes. This guarantees that samples are packed without
    // gaps, as DecodeSamples steps through them, and that its divisor is not zero.
    if (f.blockAlign != f.channels * f.bits / 8) {
        throw ContentError(shownName, "fmt/blockAlign", "does not match channels x bits per sample");
    }
}

std::vector<float> WavFile::DecodeSamples(const uint8_t* p, uint32_t size, const Format& f) {
    // Rounds down to whole frames: 10 bytes at 4 per frame give 2 frames, and the last 2 bytes are
    // ignored. AudioClip would refuse a partial frame.
    const uint32_t frames = size / static_cast<uint32_t>(f.blockAlign);
    const size_t count = static_cast<size_t>(frames) * static_cast<size_t>(f.channels);
    const size_t step = static_cast<size_t>(f.bits / 8);
    std::vector<float> out(count);
    for (size_t i = 0; i < count; ++i) out[i] = DecodeOne(p + i * step, f.code, f.bits);
    return out;
}

std::shared_ptr<AudioClip> WavFile::Parse(const std::vector<uint8_t>& bytes, const std::string& shownName) {
    // The length is checked first, as the tags are compared up to byte 12. The size field between
    // them is not used; the actual byte count sets the limits.
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        throw ContentError(shownName, "header", "not a RIFF/WAVE file");
    }
    const uint8_t* base = bytes.data();
    size_t pos = 12;
    bool hasFormat = false;
    Format format;
    // Fewer than 8 bytes left cannot hold a chunk header, so they are passed over.
    while (pos + 8 <= bytes.size()) {
        const uint8_t* chunk = base + pos;
        const uint32_t size = U32(chunk + 4);
        // The loop condition guarantees that pos + 8 fits, so the subtraction cannot wrap below
        // zero.
        if (size > bytes.size() - pos - 8) {
            throw ContentError(shownName, std::string(reinterpret_cast<const char*>(chunk), 4),
                               "chunk runs past the end of the file");
        }
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            format = ReadFormat(chunk + 8, size, shownName);
            CheckFormat(format, shownName);
            hasFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // The samples cannot be decoded until the format is known, so the order of the chunks
            // matters.
            if (!hasFormat) throw ContentError(shownName, "data", "sample data comes before the format chunk");
            // The clip is named after the file without folder or extension: "sfx/hit.wav" gives
            // "hit".
            std::string name = std::filesystem::path(shownName).stem().string();
            return std::make_shared<AudioClip>(std::move(name), DecodeSamples(chunk + 8, size, format),
                                               format.channels, format.sampleRate);
        }
        // A 5-byte chunk moves on by 8 + 5 + 1 = 14 bytes. Chunks of other kinds are skipped this
        // way too.
        pos += 8 + static_cast<size_t>(size) + (size & 1u);  // chunks are padded to even sizes
    }
    throw ContentError(shownName, hasFormat ? "data" : "fmt", "chunk missing");
}

std::vector<uint8_t> WavFile::Encode16(const AudioClip& clip) {
    const auto& data = clip.data();
    const auto dataBytes = static_cast<uint32_t>(data.size() * 2);
    const auto channels = static_cast<uint32_t>(clip.channels());
    const auto rate = static_cast<uint32_t>(clip.frequency());
    // Sized in full up front, because the Put helpers write in place and do not grow the buffer.
    std::vector<uint8_t> out(44 + static_cast<size_t>(dataBytes));
    PutTag(out, 0, "RIFF");
    // The RIFF size leaves out its own tag and size field: 44 header bytes less 8.
    Put32(out, 4, 36 + dataBytes);
    PutTag(out, 8, "WAVE");
    PutTag(out, 12, "fmt ");
    Put32(out, 16, 16);
    Put16(out, 20, kFormatPcm);
    Put16(out, 22, channels);
    Put32(out, 24, rate);
    // Bytes per second: 44100 Hz stereo gives 44100 * 2 * 2 = 176400.
    Put32(out, 28, rate * channels * 2);
    Put16(out, 32, channels * 2);
    Put16(out, 34, 16);
    PutTag(out, 36, "data");
    Put32(out, 40, dataBytes);
    for (size_t i = 0; i < data.size(); ++i) {
        // Clamped first, since a sample beyond full scale would not fit in 16 bits.
        const float c = std::max(-1.0f, std::min(1.0f, data[i]));
        // The fraction is cut off, so 0.5 becomes 16383. Scaling by 32767 keeps 1.0 in range and
        // makes -1.0 into -32767; reading divides by 32768, so a round trip comes back slightly
        // quieter.
        Put16(out, 44 + 2 * i, static_cast<uint16_t>(static_cast<int16_t>(c * 32767.0f)));
    }
    return out;
}

}  // namespace lf
