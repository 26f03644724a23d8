/*
 * Plays short JSON scenarios against a small touch scene and checks what the scene felt, at what
 * time, and why the player stopped. Play loads the text, launches the session, then alternates
 * BeforeFrame, where the player acts, with Frame, where the scene runs. The touch log is read from
 * the session's current scene, so after a restart it holds the new scene's touches only. Play does
 * the launching, so a test that needs a launch listener has to set it first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PortraitScreenFixture.h"
#include "TouchScene.h"
#include "app/play/GameSession.h"
#include "app/play/ScenarioLoader.h"
#include "app/play/ScenarioPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace lf::test {
namespace {

using Json = nlohmann::ordered_json;

constexpr float kFrame = 1.0f / 60.0f;

class ScenarioPlayerTest : public PortraitScreenFixture {
protected:
    // Plays the scenario to its end (or `frames`), frame by frame as the runner does.
    void Play(const std::string& text, int frames = 600) {
        scenario = ScenarioLoader::FromJson(Json::parse(text), "test.json");
        player = std::make_unique<ScenarioPlayer>(scenario);
        session.Launch();
        // 600 frames are 10 s of game time. Running out of frames is not reported here; the tests
        // notice it from the end reason, the touches or the clicks.
        for (int i = 0; i < frames && !player->isFinished(); ++i) {
            player->BeforeFrame(session);
            session.Frame(kFrame);
        }
    }
    // The reference points into the current scene, so it must not be kept across a restart.
    std::vector<TouchRecorder::Touch>& Touches() {
        return TouchesOf(session.scene()).touches;
    }

    GameSession session{BuildTouchScene};
    // Declared before the player, so it is destroyed after the player made from it.
    Scenario scenario;
    std::unique_ptr<ScenarioPlayer> player;
};

TEST_F(ScenarioPlayerTest, TapGoesDownAndUpAtThePointAfterItsTime) {
    Play(R"({"steps": [{"at": 0.5, "tap": {"target": [200, 1500], "seconds": 0.1}}]})");
    ASSERT_EQ(Touches().size(), 2u);
    const auto& down = Touches()[0];
    const auto& up = Touches()[1];
    EXPECT_EQ(down.what, "down");
    EXPECT_EQ(down.at, Vec2(200, 1500));
    // The extra frame is there because a press made before a frame is felt inside it, when the
    // scene's time has already moved on by kFrame.
    EXPECT_NEAR(down.time, 0.5f + kFrame, 1e-4f) << "pressed in the first frame at or after 0.5 s";
    EXPECT_EQ(up.what, "up");
    EXPECT_EQ(up.at, Vec2(200, 1500));
    // With the next check this bounds the press from both sides: at least 0.1 s, which is six
    // frames, and at most one frame more.
    EXPECT_NEAR(up.time - down.time, 0.1f, kFrame + 1e-4f);
    EXPECT_GE(up.time - down.time, 0.1f - 1e-4f) << "never shorter than asked: a tap must not turn into nothing";
    EXPECT_EQ(player->endReason(), "steps done");
}

// A drag runs along the whole path at one speed and ends on its last point.
TEST_F(ScenarioPlayerTest, DragFollowsThePathEvenlyToItsEnd) {
    Play(R"({"steps": [{"hold": [100, 1000]},
                       {"drag": {"path": [[400, 1000], [400, 1300]], "seconds": 0.6}},
                       {"release": true}]})");
    std::vector<TouchRecorder::Touch> drags;
    for (const auto& t : Touches()) {
        if (t.what == "drag") drags.push_back(t);
    }
    // 0.6 s at 60 frames a second is 36 moves; 30 leaves some slack.
    ASSERT_GE(drags.size(), 30u) << "a move every frame";
    EXPECT_EQ(drags.back().at, Vec2(400, 1300));
    // Half the time is half the length: the corner. The drag begins in the
    // frame after the press.
    const auto half = std::find_if(drags.begin(), drags.end(), [](const auto& t) { return t.at.y > 1000.5f; });
    // The first leg runs at y 1000 all the way, so the first move above 1000.5 is the first one
    // past the corner.
    ASSERT_NE(half, drags.end());
    EXPECT_NEAR(half->time - Touches().front().time, kFrame + 0.3f, kFrame + 1e-4f);
    for (size_t i = 1; i < drags.size(); ++i) {
        const float step = glm::length(drags[i].at - drags[i - 1].at);
        // The path is 300 + 300 = 600 pixels over 36 frames, about 16.7 a frame. The corner falls
        // at the end of the 18th, so no step cuts across it and comes out much shorter.
        EXPECT_NEAR(step, 600.0f / 36.0f, 1.0f) << "frame " << drags[i].frame;
    }
    EXPECT_EQ(Touches().back().what, "up");
    EXPECT_EQ(Touches().back().at, Vec2(400, 1300));
}

TEST_F(ScenarioPlayerTest, UiTargetsPressTheCentreOfTheObject) {
    int clicks = 0;
    // The button exists only once the scene is built, so the listener is attached at launch.
    session.SetLaunchListener([&](Scene& scene) {
        scene.Find("/Canvas/Ok")->GetComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    });
    // The wait at the end runs about six more frames after the tap before the clicks are counted.
    Play(R"({"steps": [{"when": {"ui": "/Canvas/Ok"}, "tap": {"ui": "/Canvas/Ok"}}, {"wait": 0.1}]})");
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(Touches().empty()) << "the button lies over the touch area and takes the press";
}

// "Keep tapping until it gives": the step repeats, each time after its
// pause, and the next step follows as soon as the end holds.
TEST_F(ScenarioPlayerTest, ARepeatedStepGoesOnUntilItsEndHolds) {
    int clicks = 0;
    session.SetLaunchListener([&](Scene& scene) {
        GameObject& done = scene.CreateObject("Done", &scene.Find("/Canvas")->transform());
        done.AddComponent<RectTransform>().anchoredPosition = Vec2(0, 600);
        done.AddComponent<Image>();
        // Inactive at first, so `until` does not hold before the third click shows it.
        done.SetActive(false);
        scene.Find("/Canvas/Ok")->GetComponent<Button>()->onClick.AddListener([&clicks, &done] {
            if (++clicks == 3) done.SetActive(true);
        });
    });
    Play(R"({"steps": [{"after": 0.1, "until": {"ui": "/Canvas/Done"}, "tap": {"ui": "/Canvas/Ok"}},
                       {"tap": [10, 10]}]})");
    // Exactly three: a fourth click would mean the end was checked only after another tap.
    EXPECT_EQ(clicks, 3);
    ASSERT_EQ(Touches().size(), 2u) << "the area saw only the last tap";
    EXPECT_EQ(Touches()[0].at, Vec2(10, 10));
    EXPECT_EQ(player->endReason(), "steps done");
}

// A screen that only sometimes comes: its step is passed over once what
// shows instead holds, without waiting out a timeout, and the log says so.
TEST_F(ScenarioPlayerTest, AStepIsPassedOverWhenWhatComesInsteadShows) {
    // The Ok button is there from the start, so the `any` list holds as soon as the second step
    // comes up, though nothing has been won.
    Play(R"({"steps": [{"tap": [10, 10]},
                       {"when": {"ui": "/Canvas/Nowhere"}, "unless": {"any": ["won", {"ui": "/Canvas/Ok"}]},
                        "timeout": 5, "tap": {"ui": "/Canvas/Nowhere"}},
                       {"tap": [20, 20]}]})");
    EXPECT_EQ(player->endReason(), "steps done");
    // Two taps with a press and a lift each; index 2 is the press of the third step.
    ASSERT_EQ(Touches().size(), 4u);
    EXPECT_EQ(Touches()[2].at, Vec2(20, 20));
    EXPECT_LT(session.runTime(), 1.0) << "passed over at once, not at the timeout";
    const auto& log = player->stepLog();
    ASSERT_EQ(log.size(), 3u);
    // A step that was passed over still has its entry in the log, so entries keep lining up with
    // steps. The key is left out of the step that was played.
    EXPECT_EQ(log[1]["passedOver"], true);
    EXPECT_FALSE(log[2].contains("passedOver"));
}

TEST_F(ScenarioPlayerTest, AStepThatNeverComesEndsTheRunAtItsTimeout) {
    Play(R"({"steps": [{"when": {"ui": "/Canvas/Nowhere"}, "timeout": 0.5, "tap": [1, 1]}]})");
    EXPECT_TRUE(player->isFinished());
    EXPECT_EQ(player->endReason(), "step 1 timed out");
    // The run has to stop within two frames of the 0.5 s timeout, far short of the 10 s that Play
    // allows.
    EXPECT_NEAR(session.runTime(), 0.5, 2 * kFrame);
    EXPECT_TRUE(Touches().empty());
}

TEST_F(ScenarioPlayerTest, RestartBuildsTheSceneAgain) {
    Play(R"({"steps": [{"tap": [10, 10]}, {"restart": true}, {"tap": [20, 20]}]})");
    // The launch made by Play and the one made by the restart step.
    EXPECT_EQ(session.launches(), 2);
    ASSERT_EQ(Touches().size(), 2u) << "the new scene saw only the second tap";
    EXPECT_EQ(Touches()[0].at, Vec2(20, 20));
}

}  // namespace
}  // namespace lf::test
