#pragma once
#include "engine/platform/HapticsBackend.h"

namespace lf {

// For machines without a vibrator: every impulse is dropped.
class HapticsNullBackend final : public HapticsBackend {
public:
    void Play(TypeHaptic type) override { (void)type; }
};

}  // namespace lf
