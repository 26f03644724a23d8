/*
 * Holds one process-wide backend behind the haptics calls and drops impulses while the switch is
 * off.
 */
#include "engine/platform/Haptics.h"

#include "engine/platform/HapticsNullBackend.h"

namespace lf {

// A function-local static is built on first use, so even a call during static initialisation finds
// a backend.
std::shared_ptr<HapticsBackend>& Haptics::Backend() {
    static std::shared_ptr<HapticsBackend> backend = std::make_shared<HapticsNullBackend>();
    return backend;
}

void Haptics::Play(TypeHaptic type) {
    if (!isEnabled_) return;
    Backend()->Play(type);
}

void Haptics::SetBackend(std::shared_ptr<HapticsBackend> backend) {
    Backend() = backend ? std::move(backend) : std::make_shared<HapticsNullBackend>();
}

HapticsBackend& Haptics::backend() { return *Backend(); }

}  // namespace lf
