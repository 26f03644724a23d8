#include <gtest/gtest.h>

#include "app/play/PlayWatcher.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/services/Analytics.h"

namespace lf::test {
namespace {

using Status = TypeProgressionStatus;

// Levels are told apart by the game's own progression events: a revive goes
// on in the same entry, a try again is a new one, a restart ends the level
// it left unfinished.
TEST(PlayWatcherTest, OneEntryPerLevelStartedAndHowItEnded) {
    Log::SetQuiet(true);
    Analytics::Clear();
    Scene scene;
    PlayWatcher w;
    w.OnLaunch(scene, 0);
    Analytics::DesignEvent("stage_1_start");  // design events do not count
    Analytics::ProgressionEvent(Status::Start, "stage_1");
    w.AfterFrame(1);
    Analytics::ProgressionEvent(Status::Fail, "stage_1");
    w.AfterFrame(4);
    Analytics::ProgressionEvent(Status::Complete, "stage_1");  // revived and then won
    w.AfterFrame(9);
    Analytics::ProgressionEvent(Status::Start, "stage_2");
    Analytics::ProgressionEvent(Status::Fail, "stage_2");
    Analytics::ProgressionEvent(Status::Start, "stage_2");  // tried again
    w.AfterFrame(12);
    w.OnLaunch(scene, 15);  // restarted mid-level
    Analytics::ProgressionEvent(Status::Start, "stage_x");
    w.AfterFrame(16);

    const auto& levels = w.levels();
    ASSERT_EQ(levels.size(), 4u);
    EXPECT_EQ(levels[0].level, 1);
    EXPECT_EQ(levels[0].result, "won");
    EXPECT_DOUBLE_EQ(levels[0].ended - levels[0].began, 8);
    EXPECT_EQ(levels[1].result, "lost");
    EXPECT_EQ(levels[2].level, 2);
    EXPECT_EQ(levels[2].result, "unfinished");
    EXPECT_DOUBLE_EQ(levels[2].ended, 15) << "the restart ended it";
    EXPECT_EQ(levels[3].level, 0) << "a stage id that is not a number";
    EXPECT_EQ(w.wins(), 1);
    const auto json = w.LevelsJson(20);
    EXPECT_EQ(json[3]["seconds"], 4) << "a level still running counts up to now";
    EXPECT_EQ(w.RestartsJson().size(), 1u);
    Analytics::Clear();
}

}  // namespace
}  // namespace lf::test
