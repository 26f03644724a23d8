/*
 * Connects a desktop window, sound and gamepad rumble to a scene. PumpEvents drains SDL's queue
 * into the window, haptics, pointer and keyboard, then passes focus changes and pointer events on
 * to the attached scene. BeginFrame settles the drawing size before the game draws and EndFrame
 * shows the result. The game may be drawn at a share of the window, renderScale_, so sizes and
 * pointer positions are converted between window pixels and game pixels.
 */
#include "engine/platform/sdl/WindowedSession.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/sdl/SdlMixerBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/ApplicationEvents.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Keyboard.h"
#include "engine/platform/Screen.h"
#include "engine/platform/sdl/SdlRumbleHaptics.h"
#include "engine/render/gl/RenderSystem.h"
#include "engine/render/gl/Screenshot.h"
#include "engine/ui/UiEventSystem.h"

namespace lf {

namespace {
constexpr float kMinRenderScale = 0.25f;  // below this the picture is mush; more likely a mistaken request
}  // namespace

// A window that cannot be made lets the exception out of the constructor, while a mixer that fails
// only leaves sound_ null.
WindowedSession::WindowedSession(const Options& options)
    : options_(options), window_(std::make_unique<SdlWindow>(options.window)) {
    if (options.isSound) {
        try {
            sound_ = std::make_shared<SdlMixerBackend>();
        } catch (const std::runtime_error& e) {
            Log::Warn("playing without sound: {}", e.what());
        }
    }
    if (options.isHaptics) {
        haptics_ = std::make_shared<SdlRumbleHaptics>();
        Haptics::SetBackend(haptics_);
    }
}

WindowedSession::~WindowedSession() {
    // The haptics service holds its backend in a static; without this it would keep the pad open
    // after the session ends.
    if (haptics_) Haptics::SetBackend(nullptr);
}

void WindowedSession::Attach(Scene& scene) {
    scene_ = &scene;
    // Called twice on purpose: while render_ is null this sets only Screen, so the render system
    // is built with the right size in place; the second call gives the new render system its own
    // sizes.
    BeginFrame();
    render_ = &scene.AddSubsystem<RenderSystem>(scene);
    BeginFrame();
    if (sound_) AudioSystem::For(scene).SetMixer(sound_);
}

// Forgets the scene while window, sound and haptics live on. The methods that use these pointers
// test them for null, so events can still be pumped without a scene.
void WindowedSession::Detach() {
    scene_ = nullptr;
    render_ = nullptr;
}

void WindowedSession::HandleKey(int key) {
    if (key == SDLK_F11) window_->ToggleFullscreen();
    if (key == SDLK_F3 && render_) render_->overlay().Toggle();
    // SDL's codes for these keys equal their ASCII characters, so the cast below loses nothing.
    // The code ignores Shift: Shift+A still arrives as 'a'.
    const bool isLetterOrDigit = (key >= SDLK_a && key <= SDLK_z) || (key >= SDLK_0 && key <= SDLK_9);
    if (isLetterOrDigit) Keyboard::Press(static_cast<char>(key));
}

void WindowedSession::TellApplication() {
    if (!scene_) return;
    ApplicationEvents& app = ApplicationEvents::Of(*scene_);
    if (window_->isMinimised() != wasMinimised_) {
        wasMinimised_ = window_->isMinimised();
        app.Post(wasMinimised_ ? TypeAppEvent::Minimised : TypeAppEvent::Restored);
    }
    // Compared with the application's own record, not wasFocused_, which OnFocusChanged has
    // already updated during this pump.
    if (window_->isFocused() != app.hasFocus()) {
        app.Post(window_->isFocused() ? TypeAppEvent::FocusGained : TypeAppEvent::FocusLost);
    }
    // Now, not at the next frame: a game in the background gets no frames.
    app.Deliver();
}

void WindowedSession::OnFocusChanged() {
    // Acts only on a change, so losing and regaining focus within one pump does nothing.
    if (window_->isFocused() == wasFocused_) return;
    wasFocused_ = window_->isFocused();
    if (!wasFocused_) pointer_.Cancel();  // a drag must not stay held while the player is away
    if (sound_ && options_.isPauseWhenUnfocused) sound_->SetHalted(!wasFocused_);
}

void WindowedSession::ForwardPointer() {
    // Taken before the scene test, so events that arrive with no scene are dropped instead of
    // being replayed into a later one.
    std::vector<SdlPointerInput::Event> events = pointer_.TakeEvents();
    if (!scene_ || events.empty()) return;
    UiEventSystem& ui = UiEventSystem::Of(*scene_);
    // Window pixels to the pixels of the screen the game sees.
    const Vec2 toScreen(static_cast<float>(RenderWidth()) / static_cast<float>(window_->drawableWidth()),
                        static_cast<float>(RenderHeight()) / static_cast<float>(window_->drawableHeight()));
    for (const auto& e : events) {
        // With a 1600x1200 drawable and the game drawn at 800x600, toScreen is (0.5, 0.5) and a
        // press at (200, 1100) reaches the UI at (100, 550).
        const Vec2 at = e.position * toScreen;
        switch (e.phase) {
            case SdlPointerInput::TypePhase::Down: ui.PointerDown(0, at); break;
            case SdlPointerInput::TypePhase::Move: ui.PointerMove(0, at); break;
            case SdlPointerInput::TypePhase::Up: ui.PointerUp(0, at); break;
        }
    }
}

bool WindowedSession::PumpEvents() {
    const SdlPointerInput::Surface surface{window_->width(), window_->height(), window_->drawableWidth(),
                                           window_->drawableHeight()};
    Keyboard::BeginFrame();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // The first handler to return true consumes the event; only what all three decline can
        // count as a key.
        if (window_->HandleEvent(event)) continue;
        if (haptics_ && haptics_->HandleEvent(event)) continue;
        if (pointer_.HandleEvent(event, surface)) continue;
        // Auto-repeat is skipped, so holding F11 toggles fullscreen once.
        if (event.type == SDL_KEYDOWN && event.key.repeat == 0) HandleKey(event.key.keysym.sym);
    }
    // Must precede ForwardPointer: losing focus queues an Up for a held pointer, and the scene
    // then receives it in this same pump.
    OnFocusChanged();
    TellApplication();
    ForwardPointer();
    return !window_->isCloseRequested();
}

bool WindowedSession::isPaused() const { return options_.isPauseWhenUnfocused && !window_->isFocused(); }

// With a null event SDL leaves what arrived in the queue, so the next PumpEvents still sees it.
void WindowedSession::WaitForEvents(int milliseconds) { SDL_WaitEventTimeout(nullptr, milliseconds); }

// On a desktop the window stays as the player made it: a resolution request
// sets the share of the window the game is drawn at (and what Screen answers),
// not the window's size, and never switches to fullscreen by itself (F11 does).
void WindowedSession::ApplyScreenRequest() {
    if (!Screen::hasRequest()) return;
    const Screen::Resolution r = Screen::requestedResolution();
    // Cleared so that one request is applied once; the scaling below is relative and would
    // compound if repeated.
    Screen::ClearRequest();
    const float w = static_cast<float>(std::max(Screen::width(), 1));
    const float h = static_cast<float>(std::max(Screen::height(), 1));
    // The request is measured against the current game size. At scale 0.5 in a 1600x1200 window
    // Screen is 800x600, so asking for 1600x1200 gives 0.5 * 2 = 1, the full window.
    const Vec2 share = renderScale_ * Vec2(static_cast<float>(r.width) / w, static_cast<float>(r.height) / h);
    // Width and height are limited separately, so a request beyond the window's size is drawn at
    // the window's size.
    renderScale_ = glm::clamp(share, Vec2(kMinRenderScale), Vec2(1));
    Log::Info("game drawn at {}x{} in the {}x{} window", RenderWidth(), RenderHeight(), window_->drawableWidth(),
              window_->drawableHeight());
}

int WindowedSession::RenderWidth() const {
    // Rounds to the nearest pixel, so 1367 at scale 0.5 gives 684. The minimum of 1 keeps
    // Screen::SetSize from refusing the result.
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(window_->drawableWidth()) * renderScale_.x)));
}

int WindowedSession::RenderHeight() const {
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(window_->drawableHeight()) * renderScale_.y)));
}

void WindowedSession::BeginFrame() {
    // Comes first because it changes renderScale_, which the sizes below use, and because it needs
    // the old Screen size that SetSize then overwrites.
    ApplyScreenRequest();
    Screen::SetSize(RenderWidth(), RenderHeight());
    Screen::SetFullScreen(window_->isFullscreen());
    if (!render_) return;
    // The target is the whole window in pixels; the render size is the share of it the game is
    // drawn at.
    render_->SetTargetSize(window_->drawableWidth(), window_->drawableHeight());
    render_->SetRenderSize(RenderWidth(), RenderHeight());
}

void WindowedSession::EndFrame() { window_->Swap(); }

void WindowedSession::WriteScreenshot(const std::string& file) const {
    // Covers the window's full drawable, not the possibly smaller render size.
    Screenshot::Write(file, window_->drawableWidth(), window_->drawableHeight());
}

}  // namespace lf
