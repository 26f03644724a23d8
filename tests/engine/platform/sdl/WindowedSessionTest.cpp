/*
 * Runs a WindowedSession with a real SDL window and GL context and checks how window events reach
 * the screen size, the UI pointer, the pause state and the debug overlay. Tests push events into
 * SDL's queue; PumpEvents takes them in, and a full Frame then carries them on through the main
 * loop. Where no display can be made, the tests are skipped.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/MainLoop.h"
#include "engine/core/Scene.h"
#include "engine/platform/Screen.h"
#include "engine/platform/sdl/WindowedSession.h"
#include "engine/render/gl/RenderSystem.h"
#include "engine/ui/UiEventSystem.h"

namespace lf::test {
namespace {

// A hidden 200x100 window with a scene attached; events are pushed into
// SDL's queue as the system would deliver them.
class WindowedSessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        WindowedSession::Options options;
        options.window.width = 200;
        options.window.height = 100;
        options.window.isHidden = true;
        options.window.isVsync = false;
        options.window.isOffscreenFallback = true;
        options.isSound = false;
        options.isHaptics = false;
        try {
            session = std::make_unique<WindowedSession>(options);
        } catch (const std::runtime_error& e) {
            // The skip leaves SetUp at once, with session, scene and loop all still null. TearDown
            // runs even so.
            GTEST_SKIP() << "no GL display can be made: " << e.what();
        }
        scene = std::make_unique<Scene>();
        loop = std::make_unique<MainLoop>(*scene);
        session->Attach(*scene);
    }
    void TearDown() override {
        // Null after a skipped SetUp. Otherwise the session lets go of the scene first, while the
        // scene still exists; the loop, built on a reference to the scene, goes before it.
        if (session) session->Detach();
        loop.reset();
        scene.reset();
        session.reset();
        // Screen is static and would carry this window's size into later tests.
        Screen::Reset();
    }
    Uint32 WindowId() { return SDL_GetWindowID(session->window().handle()); }
    // SDL copies the event into its queue, so pointing at the by-value parameter is enough.
    void Push(SDL_Event e) { SDL_PushEvent(&e); }
    void MouseButton(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.windowID = WindowId();
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        Push(e);
    }
    // One turn of the run: events are taken in before the main loop's frame, so what was pushed
    // beforehand is seen in that same frame, and BeginFrame and EndFrame enclose it.
    void Frame() {
        session->PumpEvents();
        session->BeginFrame();
        loop->Frame(1.0f / 60);
        session->EndFrame();
    }
    UiEventSystem& ui() { return UiEventSystem::Of(*scene); }

    std::unique_ptr<WindowedSession> session;
    std::unique_ptr<Scene> scene;
    std::unique_ptr<MainLoop> loop;
};

TEST_F(WindowedSessionTest, ScreenIsTheWindowUntilTheGameAsksForLess) {
    Frame();
    EXPECT_EQ(Screen::width(), session->window().drawableWidth());
    // This only records a request; the size changes when the session handles it in the next Frame,
    // after which hasRequest() is false.
    Screen::SetResolution(Screen::width() / 2, Screen::height() / 2, true, 60);
    Frame();
    EXPECT_EQ(Screen::width(), session->window().drawableWidth() / 2);
    EXPECT_EQ(Screen::height(), session->window().drawableHeight() / 2);
    EXPECT_FALSE(session->window().isFullscreen());  // a desktop window keeps its mode
    EXPECT_FALSE(Screen::hasRequest());
}

TEST_F(WindowedSessionTest, MousePressReachesTheUiInTheGamesPixels) {
    Screen::SetResolution(Screen::width() / 2, Screen::height() / 2, false);
    Frame();
    // Pixels per window unit, which is 1 on an ordinary display. There the press at (50, 25)
    // becomes (50, 75) from the bottom, and halving gives (25, 37.5).
    const float toPixels = static_cast<float>(session->window().drawableWidth()) / static_cast<float>(session->window().width());
    MouseButton(SDL_MOUSEBUTTONDOWN, 50, 25);
    Frame();
    ASSERT_TRUE(ui().IsPrimaryHeld());
    // Window units from the top-left, to drawable pixels from the bottom-left, halved.
    const Vec2 expected = Vec2(50 * toPixels, (100 - 25) * toPixels) * 0.5f;
    EXPECT_NEAR(ui().primaryPosition().x, expected.x, 0.01f);
    EXPECT_NEAR(ui().primaryPosition().y, expected.y, 0.01f);
    MouseButton(SDL_MOUSEBUTTONUP, 50, 25);
    Frame();
    EXPECT_FALSE(ui().IsPrimaryHeld());
}

TEST_F(WindowedSessionTest, LosingFocusLiftsTheHeldPointerAndPauses) {
    MouseButton(SDL_MOUSEBUTTONDOWN, 50, 25);
    Frame();
    ASSERT_TRUE(ui().IsPrimaryHeld());
    SDL_Event lost{};
    lost.type = SDL_WINDOWEVENT;
    lost.window.windowID = WindowId();
    lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    Push(lost);
    Frame();
    EXPECT_TRUE(session->isPaused());
    // No button-up was pushed, so the release can only come from the loss of focus.
    EXPECT_FALSE(ui().IsPrimaryHeld());
    // Copying keeps the event type and window id; only the kind of window event differs.
    SDL_Event gained = lost;
    gained.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    Push(gained);
    // Pumping alone ends the pause, with no frame needed.
    session->PumpEvents();
    EXPECT_FALSE(session->isPaused());
}

TEST_F(WindowedSessionTest, DebugKeyTogglesTheOverlayAndCloseEndsTheRun) {
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.windowID = WindowId();
    key.key.keysym.sym = SDLK_F3;
    Push(key);
    // True means that the run goes on; after SDL_QUIT the same call returns false.
    EXPECT_TRUE(session->PumpEvents());
    EXPECT_TRUE(session->renderer()->overlay().isVisible());
    Frame();  // draws the overlay once
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    EXPECT_FALSE(session->PumpEvents());
}

}  // namespace
}  // namespace lf::test
