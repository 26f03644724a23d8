/*
 * Records a run and plays it back: a scenario drives a touch scene while ReplayRecorder notes it,
 * the record passes through JSON, and ReplayPlayer feeds it to a second session whose touches must
 * equal the first's. The touch log belongs to the scene, so both runs collect it in two parts, in
 * the tear-down listener before a restart drops the scene and from the last scene at the end. The
 * other test alters one field at a time in a valid replay and checks the ContentError message.
 */
#include <gtest/gtest.h>

#include <string>

#include "PortraitScreenFixture.h"
#include "TouchScene.h"
#include "app/play/DrivenRun.h"
#include "app/play/GameSession.h"
#include "app/play/PlayWatcher.h"
#include "app/play/ReplayFile.h"
#include "app/play/ReplayPlayer.h"
#include "app/play/ReplayRecorder.h"
#include "app/play/ScenarioLoader.h"
#include "app/play/ScenarioPlayer.h"
#include "engine/core/ContentError.h"
#include "engine/platform/Screen.h"

namespace lf::test {
namespace {

using Json = nlohmann::ordered_json;

class ReplayTest : public PortraitScreenFixture {};

// What the touch area saw in a recorded run it sees again, frame for frame,
// through a restart and a change of screen size, from the file's JSON.
TEST_F(ReplayTest, RecordedTouchesComeBackFrameForFrame) {
    const Scenario scenario = ScenarioLoader::FromJson(Json::parse(R"({"steps": [
        {"at": 0.2, "hold": [100, 100]}, {"drag": {"path": [[300, 400]], "seconds": 0.2}}, {"release": true},
        {"restart": true}, {"tap": {"ui": "/Canvas/Ok"}}, {"tap": [700, 900], "after": 0.1}]})"), "s.json");
    ReplayRecorder recorder;
    recorder.Begin(11);
    std::vector<TouchRecorder::Touch> played;
    {
        GameSession session(BuildTouchScene);
        ScenarioPlayer player(scenario);
        PlayWatcher watcher;
        // Plain assignment is enough because the scenario restarts once; with a second restart the
        // first scene's touches would be overwritten.
        session.SetTearDownListener([&](Scene& scene) { played = TouchesOf(scene).touches; });
        int frame = 0;
        // Set before Launch, so that the recorder hears of the first scene as well as of the one
        // after the restart.
        session.SetLaunchListener([&](Scene& scene) { recorder.OnLaunch(scene); });
        session.Launch();
        while (!player.isFinished()) {
            // The order counts: the scenario player acts first, the recorder then takes down the
            // frame, and only after that does the session run it.
            player.BeforeFrame(session);
            if (++frame == 20) Screen::SetSize(540, 960);  // the window was resized
            // Frames last 1/60 s plus 0, 1 or 2 ms in turn, so a replay running at an even step
            // would not match. The session is given the length as the recorder stored it, so that
            // run and replay use the same value.
            recorder.BeforeFrame(1.0f / 60 + 0.001f * static_cast<float>(frame % 3));
            session.Frame(recorder.file().frames.back());
        }
        recorder.End(session.scene());
        const auto after = TouchesOf(session.scene()).touches;
        played.insert(played.end(), after.begin(), after.end());
    }
    const ReplayFile file = ReplayFile::FromJson(recorder.file().ToJson(), "r.json");
    ASSERT_EQ(file.restarts.size(), 1u);
    ASSERT_EQ(file.screens.size(), 1u);
    EXPECT_EQ(file.seed, 11u);

    // The first run left the screen at 540 by 960. The replay has to begin at the recorded
    // starting size, and the entry in screens brings the change back at its frame.
    Screen::SetSize(file.screenWidth, file.screenHeight);
    std::vector<TouchRecorder::Touch> replayed;
    GameSession again(BuildTouchScene);
    again.SetTearDownListener([&](Scene& scene) { replayed = TouchesOf(scene).touches; });
    ReplayPlayer player(file);
    PlayWatcher watcher;
    DrivenRun::Play(again, player, watcher, {});
    const auto after = TouchesOf(again.scene()).touches;
    replayed.insert(replayed.end(), after.begin(), after.end());
    EXPECT_EQ(replayed, played);
    EXPECT_EQ(again.frames(), static_cast<int>(file.frames.size()));
    // The first launch and the one restart.
    EXPECT_EQ(again.launches(), 2);
}

TEST_F(ReplayTest, RefusesABrokenFileNamingTheField) {
    // Builds a new copy on each call, so one row's change does not carry over into the next. The
    // check below shows that the unchanged text loads, which leaves the altered field as the cause
    // of each refusal.
    const auto good = [] {
        return Json::parse(R"({"replay": 1, "seed": 3, "screen": [1080, 1920], "save": null,
            "frames": [0.02, 0.02, 0.02], "pointer": [[1, "down", 0, 5, 5], [2, "up", 0, 5, 5]],
            "screens": [[1, 540, 960]], "restarts": [2], "end": {"stateHash": "00ff"}})");
    };
    EXPECT_EQ(ReplayFile::FromJson(good(), "r.json").pointers.size(), 2u);
    struct Case {
        const char* pointer;
        Json value;
        const char* error;
    };
    // The sample has three frames, so a frame index may be 0 to 2 and 3 is refused. Setting the
    // second touch to frame 0 is in range but still refused, because the first touch is in frame
    // 1.
    const Case cases[] = {
        {"/replay", 2, "r.json: /replay: this build plays replays of version 1"},
        {"/seed", -1, "/seed: expected a whole number"},
        {"/screen", Json::array({0, 5}), "/screen/0: expected a whole number from 1"},
        {"/save", 4, "/save: expected the save file's text or null"},
        {"/frames/1", 3.0, "/frames/1: expected a number from 0"},
        {"/frames/1", "x", "/frames/1: expected a number"},
        {"/pointer/1/0", 3, "/pointer/1/0: expected a whole number from 0 to 2"},
        {"/pointer/1/0", 0, "/pointer/1/0: frames must not go back"},
        {"/pointer/0/1", "press", "/pointer/0/1: expected \"down\", \"move\" or \"up\""},
        {"/pointer/0/3", nullptr, "/pointer/0/3: expected a number"},
        {"/pointer/0", Json::array({0, "down"}), "/pointer/0: expected [frame"},
        {"/restarts/0", 7, "/restarts/0: expected a whole number from 0 to 2"},
        {"/end", 1, "/end: expected an object"},
        {"/extra", true, "/extra: unknown key 'extra'"},
    };
    for (const Case& c : cases) {
        Json j = good();
        // Indexing with a JSON pointer replaces a value that is there and creates one that is not,
        // which is how /extra gets in.
        j[Json::json_pointer(c.pointer)] = c.value;
        // Stays as it is when nothing is thrown, so a row that was wrongly accepted fails the
        // search below and says so.
        std::string error = "no error";
        try {
            ReplayFile::FromJson(j, "r.json");
        } catch (const ContentError& e) {
            error = e.what();
        }
        EXPECT_NE(error.find(c.error), std::string::npos) << c.pointer << " gave: " << error;
    }
}

}  // namespace
}  // namespace lf::test
