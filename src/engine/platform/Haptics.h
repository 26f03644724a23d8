#pragma once
#include <memory>

#include "engine/platform/HapticsBackend.h"

namespace lf {

// The haptics service: impulses and the global switch the game's haptics
// setting drives. While switched off no impulse reaches the backend. Starts
// switched on, with a backend that drops everything.
class Haptics {
public:
    static void Light() { Play(TypeHaptic::Light); }
    static void Medium() { Play(TypeHaptic::Medium); }
    static void Heavy() { Play(TypeHaptic::Heavy); }
    static void Selection() { Play(TypeHaptic::Selection); }
    static void Success() { Play(TypeHaptic::Success); }
    static void Warning() { Play(TypeHaptic::Warning); }
    static void Failure() { Play(TypeHaptic::Failure); }
    static void Play(TypeHaptic type);

    static bool isEnabled() { return isEnabled_; }
    static void SetEnabled(bool isEnabled) { isEnabled_ = isEnabled; }

    // Null puts back the backend that drops everything.
    static void SetBackend(std::shared_ptr<HapticsBackend> backend);
    static HapticsBackend& backend();

private:
    static std::shared_ptr<HapticsBackend>& Backend();
    static inline bool isEnabled_ = true;
};

}  // namespace lf
