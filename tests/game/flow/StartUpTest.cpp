/*
 * Checks what the game does as it starts: the screen resolution it requests while being built, and
 * the saved values its interface shows after the first frame.
 */
#include <gtest/gtest.h>

#include "FlowSceneFixture.h"
#include "engine/platform/Screen.h"
#include "game/flow/GameLogic.h"
#include "game/flow/UiManager.h"
#include "game/persistence/SaveSystem.h"

namespace lf::test {
namespace {

using StartUpTest = FlowSceneFixture;

TEST_F(StartUpTest, AsksForSixTenthsOfTheScreenTruncatedAtFullScreenAndSixtyHertz) {
    struct Case {
        int width, height;
        int expectedWidth, expectedHeight;
    };
    // Each side is scaled by 0.6 and cut, not rounded: 501 gives 300.6 and so 300, and 3 gives 1.8
    // and so 1.
    for (const Case c : {Case{999, 501, 599, 300}, Case{1080, 1920, 648, 1152}, Case{5, 3, 3, 1}}) {
        Screen::Reset();
        ASSERT_TRUE(Screen::SetSize(c.width, c.height));
        Build();
        ASSERT_TRUE(Screen::hasRequest()) << c.width << "x" << c.height;
        const Screen::Resolution r = Screen::requestedResolution();
        EXPECT_EQ(r.width, c.expectedWidth);
        EXPECT_EQ(r.height, c.expectedHeight);
        EXPECT_TRUE(r.isFullScreen);
        EXPECT_EQ(r.refreshRate, 60);
    }
}

TEST_F(StartUpTest, ATinyScreenAsksForNothing) {
    Screen::Reset();
    // Six tenths of 1 truncates to 0, and a size of zero must not be requested.
    ASSERT_TRUE(Screen::SetSize(1, 1));
    Build();
    EXPECT_FALSE(Screen::hasRequest());
}

TEST_F(StartUpTest, ASavedGameIsShownAsSaved) {
    Build();
    store->Load();
    // Assigned after Load and before the first frame, so the frame shows these values and not what
    // was loaded.
    store->save = SaveData{"1.5", 7, 7, 12500, 1, false, true, {}};
    Frames(1);
    EXPECT_EQ(ui->Level(), 7);
    EXPECT_EQ(ui->Money(), 12500);
    EXPECT_FALSE(ui->IsSound());
    EXPECT_TRUE(vibrate1->activeSelf());
    EXPECT_TRUE(noSound->activeSelf());
    EXPECT_TRUE(progressBarView->activeSelf());
}

}  // namespace
}  // namespace lf::test
