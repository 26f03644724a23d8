/*
 * Covers audio clips and the WAV format they are read from: clip shape and length, bounded writes,
 * and encoding and parsing. The WAV tests encode a small valid file with Encode16 and then
 * overwrite single header fields to get other sample formats or one particular defect. The last
 * test goes through the asset loader with real files in a temporary folder.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioTypes.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Asset.h"
#include "engine/core/ContentError.h"

namespace lf::test {
namespace {

using Bytes = std::vector<uint8_t>;

// Writes in place with the low byte first, as WAV headers store numbers. The two bytes must
// already exist, because nothing is resized.
void Put16(Bytes& b, size_t at, uint16_t v) {
    b[at] = static_cast<uint8_t>(v & 0xff);
    b[at + 1] = static_cast<uint8_t>(v >> 8);
}

// Returns the message of the ContentError, or an empty string if the file was accepted, which then
// fails the searches in the caller.
std::string ErrorOf(const Bytes& bytes) {
    try {
        WavFile::Parse(bytes, "sounds/bad.wav");
    } catch (const ContentError& e) {
        return e.what();
    }
    return "";
}

// The samples of both channels are interleaved, so 88200 values make 44100 frames, and at 22050
// frames per second they last 2 seconds.
TEST(AudioClip, LengthComesFromFramesAndFrequency) {
    AudioClip clip("stereo", std::vector<float>(44100 * 2), 2, 22050);
    EXPECT_EQ(clip.samples(), 44100);
    EXPECT_FLOAT_EQ(clip.length(), 2.0f);
}

TEST(AudioClip, RefusesImpossibleShapes) {
    EXPECT_THROW(AudioClip("a", {0, 0, 0}, 2, 44100), std::invalid_argument) << "half a frame";
    EXPECT_THROW(AudioClip("a", {}, 0, 44100), std::invalid_argument);
    EXPECT_THROW(AudioClip("a", {}, 1, 0), std::invalid_argument);
}

// Offsets count frames, not values: frame 3 of a stereo clip starts at index 3 * 2 = 6. Two frames
// written there would end at 5 in a clip of 4.
TEST(AudioClip, SetDataWritesInsideTheClipOnly) {
    auto clip = AudioClip::Create("c", 4, 2, 100);
    EXPECT_TRUE(clip->SetData({0.5f, -0.5f}, 3));
    EXPECT_FLOAT_EQ(clip->data()[6], 0.5f);
    EXPECT_FALSE(clip->SetData({1, 1, 1, 1}, 3)) << "past the end";
    EXPECT_FALSE(clip->SetData({1}, 0)) << "not whole frames";
    // Three calls but one success: refused writes leave the version unchanged.
    EXPECT_EQ(clip->version(), 1u);
}

TEST(WavFile, SixteenBitRoundTrip) {
    AudioClip clip("tone", {0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 0.25f}, 2, 8000);
    auto read = WavFile::Parse(WavFile::Encode16(clip), "sounds/tone.wav");
    EXPECT_EQ(read->name(), "tone");
    EXPECT_EQ(read->channels(), 2);
    EXPECT_EQ(read->frequency(), 8000);
    ASSERT_EQ(read->data().size(), clip.data().size());
    // The tolerance is about two 16-bit steps of 1/32768, which leaves room for rounding.
    for (size_t i = 0; i < clip.data().size(); ++i) EXPECT_NEAR(read->data()[i], clip.data()[i], 1.0 / 16000);
}

TEST(WavFile, ReadsEightBitAndFloatSamples) {
    Bytes pcm8 = WavFile::Encode16(AudioClip("x", {0, 0}, 1, 1000));
    // The same four data bytes read as 8-bit unsigned samples.
    Put16(pcm8, 32, 1);
    // Offset 32 holds the bytes per frame and 34 the bits per sample; the two must agree, so they
    // are changed together.
    Put16(pcm8, 34, 8);
    pcm8[44] = 0x80;
    pcm8[45] = 0xC0;
    pcm8[46] = 0x00;
    pcm8[47] = 0xFF;
    auto c8 = WavFile::Parse(pcm8, "a.wav");
    ASSERT_EQ(c8->samples(), 4);
    // 8-bit samples are unsigned with silence at 128: 0xC0 is 192, and (192 - 128) / 128 = 0.5.
    // The top value 255 gives 127/128, just short of 1.
    EXPECT_EQ(c8->data(), (std::vector<float>{0.0f, 0.5f, -1.0f, 127.0f / 128}));

    Bytes f32 = WavFile::Encode16(AudioClip("x", {0, 0}, 1, 1000));
    // Format 3 means floating point. One 32-bit value fills the four data bytes, so a single
    // sample comes out.
    Put16(f32, 20, 3);
    Put16(f32, 32, 4);
    Put16(f32, 34, 32);
    const float value = -0.75f;
    std::memcpy(&f32[44], &value, 4);
    auto cf = WavFile::Parse(f32, "b.wav");
    ASSERT_EQ(cf->samples(), 1);
    EXPECT_FLOAT_EQ(cf->data()[0], -0.75f);
}

TEST(WavFile, BadFilesNameTheFileAndThePartAtFault) {
    Bytes good = WavFile::Encode16(AudioClip("x", {0, 0, 0, 0}, 1, 1000));
    struct Case {
        const char* label;
        std::function<void(Bytes&)> spoil;
        const char* where;
    };
    // Each case spoils one thing in a fresh copy. Cutting 3 bytes leaves the data chunk shorter
    // than its header says, while cutting to 36 bytes removes that chunk altogether.
    std::vector<Case> cases{
        {"not RIFF", [](Bytes& b) { b[0] = 'X'; }, "header"},
        {"adpcm", [](Bytes& b) { Put16(b, 20, 2); }, "fmt/audioFormat"},
        {"no channels", [](Bytes& b) { Put16(b, 22, 0); }, "fmt/channels"},
        {"12 bits", [](Bytes& b) { Put16(b, 34, 12); }, "fmt/bitsPerSample"},
        {"block align", [](Bytes& b) { Put16(b, 32, 7); }, "fmt/blockAlign"},
        {"cut short", [](Bytes& b) { b.resize(b.size() - 3); }, "data"},
        {"no data", [](Bytes& b) { b.resize(36); }, "data"},
    };
    for (auto& c : cases) {
        Bytes b = good;
        c.spoil(b);
        std::string error = ErrorOf(b);
        EXPECT_NE(error.find("sounds/bad.wav: "), std::string::npos) << c.label << ": " << error;
        EXPECT_NE(error.find(c.where), std::string::npos) << c.label << ": " << error;
    }
}

TEST(WavFile, LoadsThroughTheAssetLoaderAndRefusesOtherFormats) {
    RegisterAudioTypes();
    // The second call checks that registering the types again is accepted.
    RegisterAudioTypes();
    // The process id keeps test processes that run at the same time out of each other's folder.
    auto dir = std::filesystem::temp_directory_path() / ("lashfall_audio_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "sounds");
    Bytes bytes = WavFile::Encode16(AudioClip("beep", std::vector<float>(100), 1, 1000));
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before it is loaded.
    std::ofstream(dir / "sounds/beep.wav", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    std::ofstream(dir / "sounds/beep.ogg") << "OggS";
    auto previous = Assets::ContentRoot();
    Assets::SetContentRoot(dir);
    auto clip = Assets::Load<AudioClip>("sounds/beep.wav");
    EXPECT_FLOAT_EQ(clip->length(), 0.1f);
    EXPECT_THROW(Assets::Load<AudioClip>("sounds/beep.ogg"), ContentError);
    // The content root and the cache are global, so both are put back for the tests that follow.
    Assets::SetContentRoot(previous);
    Assets::ClearCache();
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace lf::test
