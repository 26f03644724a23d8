/*
 * Renders short clips with known samples into float buffers and compares the output with values
 * worked out by hand. Start returns a voice id, Render pulls frames and moves the voices on, and
 * Position and IsActive then tell where a voice stands. Time passes only through Render, so the
 * tests need no waiting and are exact to the frame.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/sdl/VoiceMixer.h"

namespace lf::test {
namespace {

// A mono output at 100 frames per second keeps the arithmetic readable.
class VoiceMixerTest : public ::testing::Test {
protected:
    VoiceMixer mixer{100, 1};

    // Frame i holds i / frames, so with ten frames a sample tells which frame was read: 0.4 is
    // frame 4.
    static std::shared_ptr<AudioClip> Ramp(int frames, int frequency = 100) {
        std::vector<float> data(static_cast<size_t>(frames));
        for (int i = 0; i < frames; ++i) data[static_cast<size_t>(i)] = static_cast<float>(i) / frames;
        return std::make_shared<AudioClip>("ramp", std::move(data), 1, frequency);
    }
    static std::shared_ptr<AudioClip> Constant(int frames, float value, int channels = 1) {
        return std::make_shared<AudioClip>("dc", std::vector<float>(static_cast<size_t>(frames * channels), value),
                                           channels, 100);
    }
    std::vector<float> Render(int frames) {
        // Samples are interleaved, so the buffer needs frames times channels. Successive calls
        // continue from where the last one left the voices.
        std::vector<float> out(static_cast<size_t>(frames) * mixer.outputChannels());
        mixer.Render(out.data(), frames);
        return out;
    }
};

TEST_F(VoiceMixerTest, PlaysTheClipThenEnds) {
    const auto voice = mixer.Start(Ramp(10), {}, 0);
    ASSERT_NE(voice, 0u);
    const auto out = Render(5);
    EXPECT_FLOAT_EQ(out[0], 0.0f);
    EXPECT_FLOAT_EQ(out[4], 0.4f);
    // Five frames at 100 per second are 0.05 s. The next five use up the clip, and an ended voice
    // adds nothing to later output.
    EXPECT_FLOAT_EQ(mixer.Position(voice), 0.05f);
    Render(5);
    EXPECT_FALSE(mixer.IsActive(voice));
    EXPECT_EQ(Render(1)[0], 0.0f);
}

TEST_F(VoiceMixerTest, LoopWrapsAndKeepsPlaying) {
    AudioVoiceParams loop;
    loop.isLoop = true;
    const auto voice = mixer.Start(Ramp(10), loop, 0);
    const auto out = Render(25);
    // Output frame 12 is frame 2 of the second pass, and 24 is frame 4 of the third. After 25
    // frames the voice stands at frame 5, or 0.05 s.
    EXPECT_FLOAT_EQ(out[12], 0.2f);
    EXPECT_FLOAT_EQ(out[24], 0.4f);
    EXPECT_TRUE(mixer.IsActive(voice));
    EXPECT_NEAR(mixer.Position(voice), 0.05f, 1e-6f);
}

TEST_F(VoiceMixerTest, VolumeAndMasterScaleAndVoicesAdd) {
    AudioVoiceParams half;
    half.volume = 0.5f;
    mixer.Start(Constant(10, 0.4f), half, 0);
    mixer.Start(Constant(10, 0.2f), {}, 0);
    mixer.SetMasterVolume(0.5f);
    // The voice's volume applies before the sum and the master after it: (0.2 + 0.2) * 0.5 = 0.2.
    EXPECT_FLOAT_EQ(Render(1)[0], (0.4f * 0.5f + 0.2f) * 0.5f);
}

TEST_F(VoiceMixerTest, PitchChangesSpeedAndResamples) {
    AudioVoiceParams fast;
    fast.pitch = 2;
    const auto voice = mixer.Start(Ramp(10), fast, 0);
    // Pitch 2 reads clip frames 0, 2 and 4, so the third output is 0.4 and the voice is left at
    // frame 6, or 0.06 s.
    EXPECT_FLOAT_EQ(Render(3)[2], 0.4f);
    EXPECT_FLOAT_EQ(mixer.Position(voice), 0.06f);
    // A 50 Hz clip on a 100 Hz output is stretched with interpolation.
    VoiceMixer other(100, 1);
    other.Start(Ramp(10, 50), {}, 0);
    std::vector<float> out(3);
    other.Render(out.data(), 3);
    // Each output frame moves half a clip frame, so the second output lies midway between 0.0 and
    // 0.1.
    EXPECT_FLOAT_EQ(out[1], 0.05f);
}

TEST_F(VoiceMixerTest, PausedAndZeroPitchVoicesHoldStill) {
    const auto paused = mixer.Start(Ramp(10), {}, 0);
    mixer.SetPaused(paused, true);
    AudioVoiceParams still;
    still.pitch = 0;
    const auto held = mixer.Start(Ramp(10), still, 0);
    // Twenty frames would finish a ten-frame clip twice over. Both voices rest on frame 0, whose
    // value is 0, so the output is silent while they stay active.
    EXPECT_EQ(Render(20)[19], 0.0f);
    EXPECT_TRUE(mixer.IsActive(paused));
    EXPECT_TRUE(mixer.IsActive(held));
    EXPECT_EQ(mixer.Position(paused), 0.0f);
}

TEST_F(VoiceMixerTest, SeekAndStartOffsetAreClamped) {
    // An offset of 0.05 s is frame 5, whose ramp value is 0.5.
    const auto voice = mixer.Start(Ramp(10), {}, 0.05f);
    EXPECT_FLOAT_EQ(Render(1)[0], 0.5f);
    mixer.Seek(voice, -3);
    EXPECT_FLOAT_EQ(mixer.Position(voice), 0.0f);
    // NaN needs handling of its own: it compares false with any bound, and a position that became
    // NaN would stay so through further arithmetic.
    mixer.Seek(voice, NAN);
    EXPECT_FLOAT_EQ(mixer.Position(voice), 0.0f);
    // An offset past the end starts from the beginning, as the null backend does.
    const auto late = mixer.Start(Ramp(10), {}, 5);
    EXPECT_FLOAT_EQ(mixer.Position(late), 0.0f);
}

TEST_F(VoiceMixerTest, HaltedOutputIsSilentAndFrozen) {
    const auto voice = mixer.Start(Constant(10, 0.5f), {}, 0);
    mixer.SetHalted(true);
    // Twice the clip's length is rendered while halted. The voice must still be active and give
    // its samples once the halt is lifted.
    EXPECT_EQ(Render(20)[0], 0.0f);
    EXPECT_TRUE(mixer.IsActive(voice));
    mixer.SetHalted(false);
    EXPECT_FLOAT_EQ(Render(1)[0], 0.5f);
}

TEST_F(VoiceMixerTest, StereoClipKeepsItsSidesAndMonoFillsBoth) {
    VoiceMixer stereo(100, 2);
    std::vector<float> lr{0.25f, 0.75f, 0.25f, 0.75f};
    stereo.Start(std::make_shared<AudioClip>("lr", lr, 2, 100), {}, 0);
    stereo.Start(Constant(2, 0.1f), {}, 0);
    std::vector<float> out(4);
    stereo.Render(out.data(), 2);
    // Left is 0.25 + 0.1 and right is 0.75 + 0.1: the mono clip is added to both sides at full
    // value.
    EXPECT_FLOAT_EQ(out[0], 0.35f);
    EXPECT_FLOAT_EQ(out[1], 0.85f);
}

TEST_F(VoiceMixerTest, LaterSetDataDoesNotReachAPlayingVoiceButTheNextStart) {
    auto clip = Constant(10, 0.5f);
    const auto first = mixer.Start(clip, {}, 0);
    // The playing voice keeps the samples it had at Start, so it still gives 0.5 after the clip's
    // data has changed.
    ASSERT_TRUE(clip->SetData(std::vector<float>(10, 0.1f), 0));
    EXPECT_FLOAT_EQ(Render(1)[0], 0.5f);
    // Without this stop the first voice's 0.5 would be added to the second voice's 0.1.
    mixer.Stop(first);
    mixer.Start(clip, {}, 0);
    EXPECT_FLOAT_EQ(Render(1)[0], 0.1f);
}

TEST_F(VoiceMixerTest, EmptyOrMissingClipGivesNoVoice) {
    // A null clip and a clip without frames both give id 0 and take up no voice.
    EXPECT_EQ(mixer.Start(nullptr, {}, 0), 0u);
    EXPECT_EQ(mixer.Start(AudioClip::Create("empty", 0, 1, 100), {}, 0), 0u);
    EXPECT_EQ(mixer.activeVoiceCount(), 0u);
}

TEST_F(VoiceMixerTest, StopEndsAtOnce) {
    const auto voice = mixer.Start(Constant(10, 0.5f), {}, 0);
    mixer.Stop(voice);
    EXPECT_FALSE(mixer.IsActive(voice));
    EXPECT_EQ(Render(1)[0], 0.0f);
}

}  // namespace
}  // namespace lf::test
