#include "engine/platform/sdl/WindowedSession.h"

#include <SDL2/SDL.h>

#include <stdexcept>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/sdl/SdlMixerBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Screen.h"
#include "engine/platform/sdl/SdlRumbleHaptics.h"
#include "engine/render/gl/RenderSystem.h"
#include "engine/render/gl/Screenshot.h"
#include "engine/ui/UiEventSystem.h"

namespace lf {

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
    if (haptics_) Haptics::SetBackend(nullptr);
}

void WindowedSession::Attach(Scene& scene) {
    scene_ = &scene;
    BeginFrame();
    render_ = &scene.AddSubsystem<RenderSystem>(scene);
    render_->SetTargetSize(window_->drawableWidth(), window_->drawableHeight());
    if (sound_) AudioSystem::For(scene).SetMixer(sound_);
}

void WindowedSession::Detach() {
    scene_ = nullptr;
    render_ = nullptr;
}

void WindowedSession::HandleKey(int key) {
    if (key == SDLK_F11) window_->ToggleFullscreen();
    if (key == SDLK_F3 && render_) render_->overlay().Toggle();
}

void WindowedSession::OnFocusChanged() {
    if (window_->isFocused() == wasFocused_) return;
    wasFocused_ = window_->isFocused();
    if (!wasFocused_) pointer_.Cancel();  // a drag must not stay held while the player is away
    if (sound_ && options_.isPauseWhenUnfocused) sound_->SetHalted(!wasFocused_);
}

void WindowedSession::ForwardPointer() {
    std::vector<SdlPointerInput::Event> events = pointer_.TakeEvents();
    if (!scene_ || events.empty()) return;
    UiEventSystem& ui = UiEventSystem::Of(*scene_);
    for (const auto& e : events) {
        switch (e.phase) {
            case SdlPointerInput::TypePhase::Down: ui.PointerDown(0, e.position); break;
            case SdlPointerInput::TypePhase::Move: ui.PointerMove(0, e.position); break;
            case SdlPointerInput::TypePhase::Up: ui.PointerUp(0, e.position); break;
        }
    }
}

bool WindowedSession::PumpEvents() {
    const SdlPointerInput::Surface surface{window_->width(), window_->height(), window_->drawableWidth(),
                                           window_->drawableHeight()};
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (window_->HandleEvent(event)) continue;
        if (haptics_ && haptics_->HandleEvent(event)) continue;
        if (pointer_.HandleEvent(event, surface)) continue;
        if (event.type == SDL_KEYDOWN && event.key.repeat == 0) HandleKey(event.key.keysym.sym);
    }
    OnFocusChanged();
    ForwardPointer();
    return !window_->isCloseRequested();
}

bool WindowedSession::isPaused() const { return options_.isPauseWhenUnfocused && !window_->isFocused(); }

void WindowedSession::WaitForEvents(int milliseconds) { SDL_WaitEventTimeout(nullptr, milliseconds); }

void WindowedSession::ApplyScreenRequest() {
    if (!Screen::hasRequest()) return;
    const Screen::Resolution r = Screen::requestedResolution();
    Screen::ClearRequest();
    SDL_SetWindowSize(window_->handle(), r.width, r.height);
    if (r.isFullScreen != window_->isFullscreen()) window_->ToggleFullscreen();
}

void WindowedSession::BeginFrame() {
    ApplyScreenRequest();
    Screen::SetSize(window_->drawableWidth(), window_->drawableHeight());
    Screen::SetFullScreen(window_->isFullscreen());
    if (render_) render_->SetTargetSize(window_->drawableWidth(), window_->drawableHeight());
}

void WindowedSession::EndFrame() { window_->Swap(); }

void WindowedSession::WriteScreenshot(const std::string& file) const {
    Screenshot::Write(file, window_->drawableWidth(), window_->drawableHeight());
}

}  // namespace lf
