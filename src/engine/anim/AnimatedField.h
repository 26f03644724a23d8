#pragma once
#include <optional>
#include <string_view>

#include "engine/core/MathUtil.h"

namespace lf {

class Component;

// A declared field of a component that animation may drive: a float, int,
// bool or vector, reached through the component's field visitor by name.
// Values travel as up to four floats; `channel` picks one of a vector's
// components (-1 for all of them).
class AnimatedField {
public:
    enum class TypeKind { Float, Int, Bool, Vec2, Vec3, Vec4 };

    // The kind of the field `name`, or nothing when the component declares
    // no such field or it is of a kind animation cannot drive.
    static std::optional<TypeKind> KindOf(Component& component, std::string_view name);
    static int Width(TypeKind kind);

    static bool Read(Component& component, std::string_view name, int channel, Vec4& value);
    static bool Write(Component& component, std::string_view name, int channel, const Vec4& value);
};

}  // namespace lf
