/*
 * Checks that the static Haptics calls reach the backend in call order, and that the enabled
 * switch or a null backend stops them. The fixture puts a recording backend in place before each
 * test and clears it afterwards, because switch and backend are shared by the whole program.
 */
#include <gtest/gtest.h>

#include "engine/platform/Haptics.h"
#include "engine/platform/HapticsRecordingBackend.h"

namespace lf::test {
namespace {

class HapticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Haptics::SetEnabled(true);
        Haptics::SetBackend(recorder);
    }
    void TearDown() override {
        Haptics::SetBackend(nullptr);
        Haptics::SetEnabled(true);
    }
    // The test holds its own share, so played() can still be read after the backend has been
    // cleared.
    std::shared_ptr<HapticsRecordingBackend> recorder = std::make_shared<HapticsRecordingBackend>();
};

TEST_F(HapticsTest, RecordsEveryImpulseInOrder) {
    Haptics::Light();
    Haptics::Medium();
    Haptics::Heavy();
    Haptics::Selection();
    Haptics::Success();
    Haptics::Warning();
    Haptics::Failure();
    Haptics::Light();
    using enum TypeHaptic;
    EXPECT_EQ(recorder->played(),
              (std::vector<TypeHaptic>{Light, Medium, Heavy, Selection, Success, Warning, Failure, Light}));
}

TEST_F(HapticsTest, SwitchedOffNothingReachesTheBackendAndOnAgainItDoes) {
    Haptics::SetEnabled(false);
    Haptics::Heavy();
    Haptics::Failure();
    EXPECT_TRUE(recorder->played().empty());
    Haptics::SetEnabled(true);
    Haptics::Success();
    // Success stands alone here: impulses made while switched off are dropped, not kept for later.
    EXPECT_EQ(recorder->played(), (std::vector<TypeHaptic>{TypeHaptic::Success}));
}

TEST_F(HapticsTest, ClearingTheBackendDropsImpulsesSafely) {
    Haptics::SetBackend(nullptr);
    Haptics::Medium();
    EXPECT_TRUE(recorder->played().empty());
}

TEST(HapticNames, RoundTripAndRefuseUnknownText) {
    // Counts from 0 to Failure, so it relies on consecutive enum values with Failure last; one
    // added after it would go untested.
    for (int i = 0; i <= static_cast<int>(TypeHaptic::Failure); ++i) {
        auto type = static_cast<TypeHaptic>(i);
        EXPECT_EQ(HapticFromName(HapticName(type)), type) << HapticName(type);
    }
    EXPECT_FALSE(HapticFromName("light").has_value()) << "names are case-sensitive";
    EXPECT_FALSE(HapticFromName("").has_value());
}

}  // namespace
}  // namespace lf::test
