#pragma once
#include <cstdint>

#include "engine/platform/HapticsBackend.h"

struct _SDL_GameController;
union SDL_Event;

namespace lf {

// Haptic impulses as gamepad rumble on a desktop; the first connected pad
// that can rumble takes them, pads plugged in later included. Without one
// the impulses are dropped, as on a phone with vibration switched off.
class SdlRumbleHaptics final : public HapticsBackend {
public:
    struct Rumble {
        uint16_t lowFrequency;
        uint16_t highFrequency;
        uint32_t milliseconds;
    };

    SdlRumbleHaptics();
    ~SdlRumbleHaptics() override;
    SdlRumbleHaptics(const SdlRumbleHaptics&) = delete;
    SdlRumbleHaptics& operator=(const SdlRumbleHaptics&) = delete;

    void Play(TypeHaptic type) override;
    // Pads coming and going. False for events it does not own.
    bool HandleEvent(const SDL_Event& event);
    bool hasPad() const { return pad_ != nullptr; }

    // The feel of each impulse: the stronger kinds shake harder and longer.
    static Rumble RumbleOf(TypeHaptic type);

private:
    void OpenFirstPad();
    void ClosePad();

    _SDL_GameController* pad_ = nullptr;
    int padInstance_ = -1;
    bool isInitialised_ = false;
};

}  // namespace lf
