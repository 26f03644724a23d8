/*
 * Feeds hand-made SDL events to SdlPointerInput and checks the single pointer it makes of mouse
 * and touch. Events queue up as Down, Move and Up until TakeEvents is called, while position() and
 * isHeld() tell the current state. Whichever finger or button pressed first keeps the pointer
 * until it lifts or Cancel is called.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "engine/platform/sdl/SdlPointerInput.h"

namespace lf::test {
namespace {

using Phase = SdlPointerInput::TypePhase;

// A 400x300 window drawn at twice the pixels (a high-DPI screen).
class SdlPointerInputTest : public ::testing::Test {
protected:
    SdlPointerInput input;
    SdlPointerInput::Surface surface{400, 300, 800, 600};

    // SDL_Event is a union, so motion events must fill the motion member and button events the
    // button member.
    void Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
            e.motion.which = which;
        } else {
            e.button.x = x;
            e.button.y = y;
            e.button.button = button;
            e.button.which = which;
        }
        input.HandleEvent(e, surface);
    }
    // SDL gives finger positions as fractions of the window from 0 to 1, not in window units as
    // for the mouse.
    void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        input.HandleEvent(e, surface);
    }
    // Taking the events empties the queue, so a second call returns only what has come in since.
    std::vector<Phase> Phases() {
        std::vector<Phase> out;
        for (auto& e : input.TakeEvents()) out.push_back(e.phase);
        return out;
    }
};

TEST_F(SdlPointerInputTest, MouseDragIsDownMoveUpInPixelsFromTheBottom) {
    Mouse(SDL_MOUSEBUTTONDOWN, 100, 50);
    EXPECT_TRUE(input.isHeld());
    Mouse(SDL_MOUSEMOTION, 110, 60);
    Mouse(SDL_MOUSEBUTTONUP, 120, 70);
    const auto events = input.TakeEvents();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].phase, Phase::Down);
    // Window units count from the top and pixels from the bottom, at two pixels a unit: x is 100 *
    // 2 = 200 and y is (300 - 50) * 2 = 500.
    EXPECT_EQ(events[0].position, Vec2(200, 500));
    EXPECT_EQ(events[1].phase, Phase::Move);
    EXPECT_EQ(events[2].phase, Phase::Up);
    EXPECT_EQ(events[2].position, Vec2(240, 460));
    EXPECT_FALSE(input.isHeld());
}

TEST_F(SdlPointerInputTest, HoveringMovesThePositionWithoutEvents) {
    Mouse(SDL_MOUSEMOTION, 200, 150);
    EXPECT_TRUE(Phases().empty());
    // The position follows the mouse even with no button down; only the event queue stays empty.
    EXPECT_EQ(input.position(), Vec2(400, 300));
}

TEST_F(SdlPointerInputTest, TouchIsTheSamePointerInNormalisedUnits) {
    Finger(SDL_FINGERDOWN, 7, 0.25f, 0.25f);
    Finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f);
    Finger(SDL_FINGERUP, 7, 0.5f, 0.5f);
    EXPECT_EQ(Phases(), (std::vector<Phase>{Phase::Down, Phase::Move, Phase::Up}));
    // Half of the 800x600 drawable gives (400, 300), the same point that the mouse reaches at
    // window position (200, 150).
    EXPECT_EQ(input.position(), Vec2(400, 300));
}

TEST_F(SdlPointerInputTest, ASecondFingerOrTheMouseCannotTakeAHeldPointer) {
    Finger(SDL_FINGERDOWN, 1, 0.1f, 0.1f);
    Finger(SDL_FINGERDOWN, 2, 0.9f, 0.9f);
    Finger(SDL_FINGERMOTION, 2, 0.8f, 0.8f);
    Mouse(SDL_MOUSEBUTTONDOWN, 10, 10);
    Mouse(SDL_MOUSEBUTTONUP, 10, 10);
    Finger(SDL_FINGERUP, 2, 0.8f, 0.8f);
    EXPECT_TRUE(input.isHeld());
    Finger(SDL_FINGERUP, 1, 0.1f, 0.1f);
    // The first finger never moved, so a Move here would have leaked in from the second finger.
    EXPECT_EQ(Phases(), (std::vector<Phase>{Phase::Down, Phase::Up}));
}

TEST_F(SdlPointerInputTest, MouseEventsMadeFromTouchAndOtherButtonsAreIgnored) {
    // SDL also reports touches as mouse events marked with this id; taking them too would count
    // one touch twice.
    Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID);
    Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT);
    EXPECT_TRUE(Phases().empty());
    EXPECT_FALSE(input.isHeld());
}

TEST_F(SdlPointerInputTest, CancelLiftsAHeldPointerWhereItIs) {
    Mouse(SDL_MOUSEBUTTONDOWN, 100, 50);
    // Takes the Down out of the queue, leaving only what Cancel adds.
    input.TakeEvents();
    input.Cancel();
    const auto events = input.TakeEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].phase, Phase::Up);
    EXPECT_EQ(events[0].position, Vec2(200, 500));
    // With nothing held, a second Cancel must not add another Up.
    input.Cancel();
    EXPECT_TRUE(input.TakeEvents().empty());
}

}  // namespace
}  // namespace lf::test
