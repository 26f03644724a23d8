/*
 * Opens an SDL window with a GL context and follows its state through events. The constructor runs
 * TryDriver, which starts SDL video and calls TryCreate for each permitted kind of context; if
 * that fails and the options allow it, the whole sequence runs once more on the offscreen driver.
 * Afterwards HandleEvent updates the focus, size and close flags that the accessors report.
 * RefreshSize keeps window units and drawable pixels in step.
 */
#include "engine/platform/sdl/SdlWindow.h"

#include <SDL2/SDL.h>

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/render/gl/GlWarmUp.h"
#include "engine/render/gl/LeakCheckPause.h"

namespace lf {

namespace {

// Must run before the window is created, because SDL chooses the window's pixel format from these
// attributes. The reset clears what a previous attempt asked for.
void RequestContext(bool isGles) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, isGles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    // Together with the major version this asks for ES 3.0 or desktop 3.3.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, isGles ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

}  // namespace

SdlWindow::SdlWindow(const Options& options) {
    // Stops SDL from making mouse events out of touches, so a tap arrives only as a finger event.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    std::string error;
    if (!TryDriver(options, error)) {
        if (!options.isOffscreenFallback) throw std::runtime_error(error);
        Log::Warn("{}; drawing offscreen instead", error);
        // The hint is read when SDL video starts. The failed TryDriver has shut video down, so the
        // second call picks the offscreen driver.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        std::string offscreenError;
        // Both reasons go into the message, since the first one explains why the fallback was
        // needed.
        if (!TryDriver(options, offscreenError)) throw std::runtime_error(error + "; offscreen: " + offscreenError);
    }
    // The swap interval belongs to the current GL context, so this has to wait until one exists.
    SetVsync(options.isVsync);
    RefreshSize();
    Log::Info("window {}x{} (drawable {}x{}) on '{}', {}", width_, height_, drawableWidth_, drawableHeight_,
              videoDriver_, isGles_ ? "OpenGL ES" : "desktop OpenGL core");
}

// On success SDL video stays running for the destructor to quit. On failure it is quit here,
// because a constructor that throws never reaches its destructor.
bool SdlWindow::TryDriver(const Options& options, std::string& error) {
    const LeakCheckPause pause;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("no display: SDL video does not start: ") + SDL_GetError();
        return false;
    }
    // SDL returns null when no driver is active, and a std::string must not be built from null.
    videoDriver_ = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    // Stays in the final message when the options rule ES out and that attempt is skipped.
    std::string esError = "not asked for";
    std::string glError;
    if (options.isGlesAllowed && TryCreate(options, true, esError)) return true;
    if (TryCreate(options, false, glError)) return true;
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    error = "no GL context on video driver '" + videoDriver_ + "': OpenGL ES 3.0: " + esError +
            "; OpenGL 3.3 core: " + glError;
    return false;
}

SdlWindow::~SdlWindow() {
    // Released in reverse order of creation: the context needs its window, and both need the video
    // subsystem.
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// Makes a window and context of one kind, or leaves both pointers null with the reason in error,
// so the next attempt starts afresh. Each attempt needs its own window because the pixel format is
// fixed at creation.
bool SdlWindow::TryCreate(const Options& options, bool isGles, std::string& error) {
    RequestContext(isGles);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.isResizable) flags |= SDL_WINDOW_RESIZABLE;
    flags |= options.isHidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                               options.height, flags);
    if (!window_) {
        error = SDL_GetError();
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        error = SDL_GetError();
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        return false;
    }
    isGles_ = isGles;
    GlWarmUp::Run();
    return true;
}

void SdlWindow::RefreshSize() {
    SDL_GetWindowSize(window_, &width_, &height_);
    SDL_GL_GetDrawableSize(window_, &drawableWidth_, &drawableHeight_);
    // Without a usable drawable size, one pixel per window unit is assumed.
    if (drawableWidth_ <= 0 || drawableHeight_ <= 0) {
        drawableWidth_ = width_;
        drawableHeight_ = height_;
    }
}

void SdlWindow::Swap() { SDL_GL_SwapWindow(window_); }

void SdlWindow::SetVsync(bool isOn) {
    // Records the wish, not the outcome: isVsync() reports true even if the driver refuses below.
    isVsync_ = isOn;
    if (SDL_GL_SetSwapInterval(isOn ? 1 : 0) != 0) {
        Log::Warn("vsync {} not available: {}", isOn ? "on" : "off", SDL_GetError());
    }
}

void SdlWindow::ToggleFullscreen() {
    // This mode covers the desktop at its present resolution instead of switching the display
    // mode.
    const Uint32 mode = isFullscreen_ ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (SDL_SetWindowFullscreen(window_, mode) != 0) {
        Log::Warn("fullscreen switch refused: {}", SDL_GetError());
        return;
    }
    // Flipped only after SDL accepted the switch, so a refusal leaves the flag matching the
    // window.
    isFullscreen_ = !isFullscreen_;
    RefreshSize();
}

bool SdlWindow::HandleEvent(const SDL_Event& event) {
    if (event.type == SDL_QUIT) {
        isCloseRequested_ = true;
        return true;
    }
    // Events of another window are left to other handlers; SDL_QUIT above concerns the whole
    // application and is taken regardless of window.
    if (event.type != SDL_WINDOWEVENT || event.window.windowID != SDL_GetWindowID(window_)) return false;
    switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            isFocused_ = true;
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            isFocused_ = false;
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            isMinimised_ = true;
            break;
        case SDL_WINDOWEVENT_RESTORED:
        // A minimised window may come back directly as maximised, so either event clears the flag.
        case SDL_WINDOWEVENT_MAXIMIZED:
            isMinimised_ = false;
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
            RefreshSize();
            break;
        case SDL_WINDOWEVENT_CLOSE:
            isCloseRequested_ = true;
            break;
        default:
            break;
    }
    return true;
}

}  // namespace lf
