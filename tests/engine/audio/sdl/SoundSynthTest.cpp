/*
 * Checks synthesised sounds as plain arrays of samples, with no audio device involved. The
 * parameterised tests run over the synthesiser's own list of names, while the loop and
 * struck-sound tests pick theirs by hand.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/sdl/SoundSynth.h"

namespace lf::test {
namespace {

class SoundSynthTest : public ::testing::TestWithParam<std::string> {};

TEST_P(SoundSynthTest, IsAudibleAndNeverClips) {
    const std::vector<float> s = SoundSynth::Make(GetParam());
    // Asks for more than a fiftieth of a second of samples. As an ASSERT it also keeps an empty
    // sound from reaching the division by size below.
    ASSERT_GT(s.size(), static_cast<size_t>(SoundSynth::kSampleRate / 50));
    float peak = 0;
    double energy = 0;
    for (float v : s) {
        ASSERT_TRUE(std::isfinite(v));
        peak = std::max(peak, std::abs(v));
        energy += double(v) * v;
    }
    EXPECT_LE(peak, 1.0f);
    EXPECT_GT(peak, 0.2f);
    // A mean square of 1e-4 is an RMS level of 0.01. This catches a sound that is silent apart
    // from one short peak.
    EXPECT_GT(energy / s.size(), 1e-4);
}

TEST_P(SoundSynthTest, SameNameGivesTheSameSamples) { EXPECT_EQ(SoundSynth::Make(GetParam()), SoundSynth::Make(GetParam())); }

// A name added to the synthesiser's list is covered by both tests without a change here.
INSTANTIATE_TEST_SUITE_P(All, SoundSynthTest, ::testing::ValuesIn(SoundSynth::Names()));

TEST(SoundSynthLoopTest, LoopsJoinWithoutAJump) {
    for (const char* name : {"fire_loop", "electric_loop"}) {
        const std::vector<float> s = SoundSynth::Make(name);
        // The seam must be no larger than the biggest step inside the sound.
        float largestStep = 0;
        for (size_t i = 1; i < s.size(); ++i) largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
        // When a loop wraps, the last sample is followed by the first, so this difference is the
        // step heard at the seam.
        EXPECT_LE(std::abs(s.front() - s.back()), largestStep) << name;
    }
}

TEST(SoundSynthLoopTest, StruckSoundsEndSilent) {
    for (const char* name : {"hit", "crack", "coin", "click"}) {
        const std::vector<float> s = SoundSynth::Make(name);
        EXPECT_LT(std::abs(s.back()), 0.05f) << name;
    }
}

TEST(SoundSynthNameTest, UnknownNameIsEmpty) {
    EXPECT_FALSE(SoundSynth::IsKnown("wooosh"));
    EXPECT_TRUE(SoundSynth::Make("wooosh").empty());
}

}  // namespace
}  // namespace lf::test
