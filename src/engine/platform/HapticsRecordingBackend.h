#pragma once
#include <vector>

#include "engine/platform/HapticsBackend.h"

namespace lf {

// Keeps every impulse it is given, in order, so a test can read what the
// player would have felt.
class HapticsRecordingBackend final : public HapticsBackend {
public:
    void Play(TypeHaptic type) override { played_.push_back(type); }
    const std::vector<TypeHaptic>& played() const { return played_; }
    void Clear() { played_.clear(); }

private:
    std::vector<TypeHaptic> played_;
};

}  // namespace lf
