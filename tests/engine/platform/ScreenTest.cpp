/*
 * Checks that Screen keeps its size apart from a requested resolution: SetSize changes the size at
 * once, while SetResolution only records a request that stays until ClearRequest. The state is
 * static, so the fixture resets it around each test.
 */
#include <gtest/gtest.h>

#include "engine/platform/Screen.h"

namespace lf::test {
namespace {

class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override { Screen::Reset(); }
    void TearDown() override { Screen::Reset(); }
};

TEST_F(ScreenTest, ResolutionRequestIsRecordedWithoutChangingTheSize) {
    ASSERT_TRUE(Screen::SetSize(999, 501));
    EXPECT_TRUE(Screen::SetResolution(599, 300, true, 60));
    EXPECT_EQ(Screen::width(), 999) << "only the runner applies a request";
    ASSERT_TRUE(Screen::hasRequest());
    auto r = Screen::requestedResolution();
    EXPECT_EQ(r.width, 599);
    EXPECT_EQ(r.height, 300);
    EXPECT_TRUE(r.isFullScreen);
    EXPECT_EQ(r.refreshRate, 60);
    Screen::ClearRequest();
    EXPECT_FALSE(Screen::hasRequest());
}

TEST_F(ScreenTest, SizesBelowOnePixelAreRefused) {
    struct Case {
        int width, height;
    };
    // A zero width, a zero height and a negative width take turns, so checking one side alone
    // would not pass.
    for (Case c : {Case{0, 100}, Case{100, 0}, Case{-5, 10}}) {
        EXPECT_FALSE(Screen::SetSize(c.width, c.height)) << c.width << "x" << c.height;
        EXPECT_FALSE(Screen::SetResolution(c.width, c.height, false)) << c.width << "x" << c.height;
    }
    // The refused calls left no trace: the size is still the one Reset gave.
    EXPECT_EQ(Screen::width(), Screen::kDefaultWidth);
    EXPECT_FALSE(Screen::hasRequest());
    EXPECT_FALSE(Screen::SetDpi(0));
    EXPECT_FLOAT_EQ(Screen::dpi(), Screen::kDefaultDpi);
}

}  // namespace
}  // namespace lf::test
