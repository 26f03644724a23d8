#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/play/GameSession.h"
#include "app/play/ScenarioLoader.h"
#include "app/play/ScenarioPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DragHandler.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerDownHandler.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/PointerUpHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTypes.h"

namespace lf::test {
namespace {

using Json = nlohmann::ordered_json;

// A touch area over the whole screen that writes down what reaches it, with
// the frame and the game time it arrived in.
class TouchRecorder : public Component, public PointerDownHandler, public PointerUpHandler, public DragHandler {
public:
    LF_COMPONENT(TouchRecorder)
    struct Touch {
        std::string what;
        Vec2 at;
        int frame;
        float time;
    };
    std::vector<Touch> touches;

    void OnPointerDown(PointerEventData& e) override { Note("down", e); }
    void OnPointerUp(PointerEventData& e) override { Note("up", e); }
    void OnDrag(PointerEventData& e) override { Note("drag", e); }

private:
    void Note(const char* what, const PointerEventData& e) {
        touches.push_back({what, e.position, Time::frameCount(), Time::unscaledTime()});
    }
};

constexpr float kFrame = 1.0f / 60.0f;

// The screen as a phone holds it: a full-screen touch area under a button.
void BuildTouchScene(Scene& scene) {
    GameObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    GameObject& area = scene.CreateObject("Area", &canvas.transform());
    auto& rect = area.AddComponent<RectTransform>();
    rect.anchorMin = Vec2(0, 0);
    rect.anchorMax = Vec2(1, 1);
    rect.sizeDelta = Vec2(0, 0);
    area.AddComponent<Image>();
    area.AddComponent<TouchRecorder>();
    GameObject& ok = scene.CreateObject("Ok", &canvas.transform());
    auto& okRect = ok.AddComponent<RectTransform>();
    okRect.anchoredPosition = Vec2(0, -600);
    okRect.sizeDelta = Vec2(300, 120);
    ok.AddComponent<Image>();
    ok.AddComponent<Button>();
}

class ScenarioPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        RegisterUiTypes();
        Screen::SetSize(1080, 1920);
    }
    void TearDown() override { Screen::Reset(); }

    // Plays the scenario to its end (or `frames`), frame by frame as the runner does.
    void Play(const std::string& text, int frames = 600) {
        scenario = ScenarioLoader::FromJson(Json::parse(text), "test.json");
        player = std::make_unique<ScenarioPlayer>(scenario);
        session.Launch();
        for (int i = 0; i < frames && !player->isFinished(); ++i) {
            player->BeforeFrame(session);
            session.Frame(kFrame);
        }
    }
    std::vector<TouchRecorder::Touch>& Touches() {
        return session.scene().Find("/Canvas/Area")->GetComponent<TouchRecorder>()->touches;
    }

    GameSession session{BuildTouchScene};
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
    EXPECT_NEAR(down.time, 0.5f + kFrame, 1e-4f) << "pressed in the first frame at or after 0.5 s";
    EXPECT_EQ(up.what, "up");
    EXPECT_EQ(up.at, Vec2(200, 1500));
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
    ASSERT_GE(drags.size(), 30u) << "a move every frame";
    EXPECT_EQ(drags.back().at, Vec2(400, 1300));
    // Half the time is half the length: the corner. The drag begins in the
    // frame after the press.
    const auto half = std::find_if(drags.begin(), drags.end(), [](const auto& t) { return t.at.y > 1000.5f; });
    ASSERT_NE(half, drags.end());
    EXPECT_NEAR(half->time - Touches().front().time, kFrame + 0.3f, kFrame + 1e-4f);
    for (size_t i = 1; i < drags.size(); ++i) {
        const float step = glm::length(drags[i].at - drags[i - 1].at);
        EXPECT_NEAR(step, 600.0f / 36.0f, 1.0f) << "frame " << drags[i].frame;
    }
    EXPECT_EQ(Touches().back().what, "up");
    EXPECT_EQ(Touches().back().at, Vec2(400, 1300));
}

TEST_F(ScenarioPlayerTest, UiTargetsPressTheCentreOfTheObject) {
    int clicks = 0;
    session.SetLaunchListener([&](Scene& scene) {
        scene.Find("/Canvas/Ok")->GetComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    });
    Play(R"({"steps": [{"when": {"ui": "/Canvas/Ok"}, "tap": {"ui": "/Canvas/Ok"}}, {"wait": 0.1}]})");
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(Touches().empty()) << "the button lies over the touch area and takes the press";
}

TEST_F(ScenarioPlayerTest, AStepThatNeverComesEndsTheRunAtItsTimeout) {
    Play(R"({"steps": [{"when": {"ui": "/Canvas/Nowhere"}, "timeout": 0.5, "tap": [1, 1]}]})");
    EXPECT_TRUE(player->isFinished());
    EXPECT_EQ(player->endReason(), "step 1 timed out");
    EXPECT_NEAR(session.runTime(), 0.5, 2 * kFrame);
    EXPECT_TRUE(Touches().empty());
}

TEST_F(ScenarioPlayerTest, RestartBuildsTheSceneAgain) {
    Play(R"({"steps": [{"tap": [10, 10]}, {"restart": true}, {"tap": [20, 20]}]})");
    EXPECT_EQ(session.launches(), 2);
    ASSERT_EQ(Touches().size(), 2u) << "the new scene saw only the second tap";
    EXPECT_EQ(Touches()[0].at, Vec2(20, 20));
}

}  // namespace
}  // namespace lf::test
