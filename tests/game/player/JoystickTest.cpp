#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MainLoop.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/PointerEventData.h"
#include "game/flow/GameTypes.h"
#include "game/flow/GameLogic.h"
#include "game/player/Joystick.h"

namespace lf::test {
namespace {

// A touch area whose hold time lies between the third and the fourth frame
// of 1/60 s, recording what it reports.
class JoystickTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        RegisterGameTypes();
        Time::SetTimeScale(1);
        loop.Frame(kFrame);
        joystick = &scene.CreateObject("Touch").AddComponent<Joystick>();
        joystick->timeCheckHold = 0.055f;
        joystick->onDown.AddListener([this](Vec2 p) { calls.push_back("down " + Text(p)); });
        joystick->onUp.AddListener([this](Vec2 p) { calls.push_back("up " + Text(p)); });
        joystick->onHoldDown.AddListener([this](Vec2 p) { calls.push_back("hold " + Text(p)); });
        joystick->onDrag.AddListener([this](Vec2 p) { calls.push_back("drag " + Text(p)); });
        joystick->onHoldUp.AddListener([this](Vec2 p) { calls.push_back("holdUp " + Text(p)); });
        loop.Frame(kFrame);
    }
    static std::string Text(Vec2 p) { return std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y)); }
    static PointerEventData At(Vec2 p) {
        PointerEventData e;
        e.position = p;
        e.pressPosition = p;
        return e;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) loop.Frame(kFrame);
    }

    static constexpr float kFrame = 1.0f / 60.0f;
    Scene scene;
    MainLoop loop{scene};
    Joystick* joystick = nullptr;
    std::vector<std::string> calls;
};

// The press counts its own frame and one more each frame after: the time runs
// out in the fourth frame. A finger lifted before then is a tap, reported in
// the very frame it lifts in; one lifted later ends a hold.
TEST_F(JoystickTest, TapOrHoldIsDecidedAtTheFrameTheHoldTimeRunsOut) {
    struct Case {
        int framesDown;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {0, {"down 10,20", "up 10,20"}},
        {3, {"down 10,20", "up 10,20"}},
        {4, {"hold 10,20", "holdUp 10,20"}},
    };
    for (const Case& c : cases) {
        calls.clear();
        auto e = At({10, 20});
        joystick->OnPointerDown(e);
        Frames(c.framesDown);
        joystick->OnPointerUp(e);
        Frames(1);
        EXPECT_EQ(calls, c.calls) << c.framesDown;
        EXPECT_FALSE(joystick->isCheckHold);
        Frames(10);
        EXPECT_EQ(calls, c.calls) << c.framesDown << " frames later";
    }
}

TEST_F(JoystickTest, AHoldReportsWhereTheFingerIsWhenTheTimeRunsOut) {
    auto e = At({10, 20});
    joystick->OnPointerDown(e);
    Frames(1);
    auto moved = At({40, 60});
    joystick->OnDrag(moved);
    Frames(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"drag 40,60", "hold 40,60"}));
    joystick->OnPointerUp(moved);
    EXPECT_EQ(calls.back(), "holdUp 40,60");
    EXPECT_EQ(joystick->input, Vec2(0));
}

TEST_F(JoystickTest, ASecondFingerNeitherStartsNorEndsAStrike) {
    auto first = At({10, 20});
    joystick->OnPointerDown(first);
    Frames(4);
    auto second = At({300, 400});
    second.pointerId = 1;
    joystick->OnPointerDown(second);
    joystick->OnDrag(second);
    Frames(6);
    joystick->OnPointerUp(second);
    EXPECT_EQ(calls, (std::vector<std::string>{"hold 10,20"}));
    joystick->OnPointerUp(first);
    EXPECT_EQ(calls.back(), "holdUp 10,20");
}

}  // namespace
}  // namespace lf::test

namespace lf::test {
namespace {

// The touch that starts play lands on the same area before the game runs:
// it reports nothing, so starting a level never lashes. The next one strikes.
TEST_F(JoystickTest, ATouchThatWentDownBeforePlayReportsNothing) {
    GameLogic& logic = scene.CreateObject("Logic").AddComponent<GameLogic>();
    Frames(1);
    for (const int framesDown : {1, 5}) {  // a tap, a hold
        calls.clear();
        logic.isGame = false;
        auto e = At({10, 20});
        joystick->OnPointerDown(e);
        logic.isGame = true;  // the lift's click starts play
        Frames(framesDown);
        joystick->OnPointerUp(e);
        Frames(2);
        EXPECT_TRUE(calls.empty()) << framesDown << " frames down: " << calls.front();
        EXPECT_FALSE(joystick->isCheckHold);
    }
    calls.clear();
    auto e = At({10, 20});
    joystick->OnPointerDown(e);
    joystick->OnPointerUp(e);
    Frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"down 10,20", "up 10,20"}));
}

}  // namespace
}  // namespace lf::test
