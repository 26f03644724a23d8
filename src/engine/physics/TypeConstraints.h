#pragma once

namespace lf {

// Axes along or about which physics may not move a body, in world axes.
// Bit flags; content writes their sum as an int.
enum class TypeConstraints : int {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 2 | 4 | 8,
    FreezeRotation = 16 | 32 | 64,
    FreezeAll = 2 | 4 | 8 | 16 | 32 | 64,
};

constexpr TypeConstraints operator|(TypeConstraints a, TypeConstraints b) {
    return static_cast<TypeConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr TypeConstraints operator&(TypeConstraints a, TypeConstraints b) {
    return static_cast<TypeConstraints>(static_cast<int>(a) & static_cast<int>(b));
}
constexpr TypeConstraints operator~(TypeConstraints a) {
    return static_cast<TypeConstraints>(~static_cast<int>(a) & static_cast<int>(TypeConstraints::FreezeAll));
}
// True when every bit of `flags` is set in `set`.
constexpr bool HasAll(TypeConstraints set, TypeConstraints flags) { return (set & flags) == flags; }

}  // namespace lf
