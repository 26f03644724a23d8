/*
 * Plays haptic impulses on one gamepad, which the constructor looks for and HandleEvent replaces
 * as devices come and go. Play looks up the strengths and duration with RumbleOf and does nothing
 * while pad_ is null. pad_ and padInstance_ change together: both are set on opening and both are
 * reset on closing.
 */
#include "engine/platform/sdl/SdlRumbleHaptics.h"

#include <SDL2/SDL.h>

#include "engine/core/Log.h"

namespace lf {

SdlRumbleHaptics::SdlRumbleHaptics() {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        // Not fatal: isInitialised_ stays false, which turns OpenFirstPad into a no-op and keeps
        // the destructor from quitting a subsystem it never started.
        Log::Warn("no gamepad rumble: {}", SDL_GetError());
        return;
    }
    isInitialised_ = true;
    OpenFirstPad();
}

SdlRumbleHaptics::~SdlRumbleHaptics() {
    // The pad has to be closed while its subsystem is still running.
    ClosePad();
    if (isInitialised_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

SdlRumbleHaptics::Rumble SdlRumbleHaptics::RumbleOf(TypeHaptic type) {
    switch (type) {
        case TypeHaptic::Light: return {0x1800, 0x3000, 25};
        case TypeHaptic::Medium: return {0x4000, 0x6000, 45};
        case TypeHaptic::Heavy: return {0xB000, 0xE000, 80};
        case TypeHaptic::Selection: return {0x0000, 0x2800, 15};
        case TypeHaptic::Success: return {0x3000, 0x9000, 120};
        case TypeHaptic::Warning: return {0x8000, 0x5000, 160};
        case TypeHaptic::Failure: return {0xFFFF, 0xA000, 250};
    }
    // Reached only by a value outside the enum, which then gives no shake.
    return {0, 0, 0};
}

void SdlRumbleHaptics::Play(TypeHaptic type) {
    if (!pad_) return;
    const Rumble r = RumbleOf(type);
    // A new rumble replaces the one still running, so impulses in quick succession do not add up.
    SDL_GameControllerRumble(pad_, r.lowFrequency, r.highFrequency, r.milliseconds);
}

void SdlRumbleHaptics::OpenFirstPad() {
    // A pad already in use is kept, so plugging in a second one changes nothing.
    if (!isInitialised_ || pad_) return;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        SDL_GameController* pad = SDL_GameControllerOpen(i);
        if (!pad) continue;
        // A pad that cannot rumble is closed again and the search goes on to the next device.
        if (!SDL_GameControllerHasRumble(pad)) {
            SDL_GameControllerClose(pad);
            continue;
        }
        pad_ = pad;
        // Removal events carry this instance id, not the device index i used for opening.
        padInstance_ = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
        Log::Info("haptics on gamepad '{}'", SDL_GameControllerName(pad) ? SDL_GameControllerName(pad) : "?");
        return;
    }
}

void SdlRumbleHaptics::ClosePad() {
    if (pad_) SDL_GameControllerClose(pad_);
    pad_ = nullptr;
    padInstance_ = -1;
}

bool SdlRumbleHaptics::HandleEvent(const SDL_Event& event) {
    if (event.type == SDL_CONTROLLERDEVICEADDED) {
        OpenFirstPad();
        return true;
    }
    if (event.type == SDL_CONTROLLERDEVICEREMOVED) {
        if (event.cdevice.which == padInstance_) {
            // ClosePad must come first, because OpenFirstPad returns early while pad_ is set;
            // another connected pad can then take over.
            ClosePad();
            OpenFirstPad();
        }
        return true;
    }
    return false;
}

}  // namespace lf
