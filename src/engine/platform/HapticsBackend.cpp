/*
 * Converts impulses to names and back through one table indexed by the enum's value.
 */
#include "engine/platform/HapticsBackend.h"

#include <array>

namespace lf {

namespace {
// Entry order must match the TypeHaptic values: Heavy is 2, so kNames[2] has to be "Heavy".
constexpr std::array<std::string_view, 7> kNames{"Light",   "Medium",  "Heavy",  "Selection",
                                                 "Success", "Warning", "Failure"};
}

std::string_view HapticName(TypeHaptic type) {
    // A negative value becomes a huge size_t, so the single bound check covers both ends.
    auto i = static_cast<size_t>(type);
    return i < kNames.size() ? kNames[i] : std::string_view("Light");
}

std::optional<TypeHaptic> HapticFromName(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i) {
        if (kNames[i] == name) return static_cast<TypeHaptic>(i);
    }
    return std::nullopt;
}

}  // namespace lf
