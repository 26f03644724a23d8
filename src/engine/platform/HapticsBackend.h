#pragma once
#include <optional>
#include <string_view>

namespace lf {

// The seven impulses a phone's haptic engine offers.
enum class TypeHaptic { Light = 0, Medium = 1, Heavy = 2, Selection = 3, Success = 4, Warning = 5, Failure = 6 };

std::string_view HapticName(TypeHaptic type);
// "Light", "Medium", ...; nothing for any other text.
std::optional<TypeHaptic> HapticFromName(std::string_view name);

// Where impulses go: a device's vibrator, a gamepad's rumble, a log.
class HapticsBackend {
public:
    virtual ~HapticsBackend() = default;
    virtual void Play(TypeHaptic type) = 0;
};

}  // namespace lf
